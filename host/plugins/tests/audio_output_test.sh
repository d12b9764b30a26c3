#!/usr/bin/env bash
# Plays a sound through the plug-in's wave output under Wine, with ALSA's default device
# writing to a file, and checks that sound (not silence) reached the file.
#   audio_output_test.sh WINE PROBE.exe SOUND.wav
set -euo pipefail
wine=$1 probe=$2 sound=$3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat >"$home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$home/out.raw"
  format "raw"
}
ASOUND
# No PulseAudio server here, so Wine falls back to ALSA, which reads this private .asoundrc.
HOME=$home PULSE_SERVER=none "$wine" "$probe" "$(winepath -w "$sound" 2>/dev/null || echo "$sound")"
[ -s "$home/out.raw" ] || { echo "nothing reached the audio output" >&2; exit 1; }
# Wine's mixer writes 16-bit samples here; silence leaves at most a dither of one step.
peak=$(od -An -v -td2 "$home/out.raw" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > p) p = v } } END { print p + 0 }')
echo "audio output: $(stat -c %s "$home/out.raw") bytes, peak $peak"
[ "$peak" -gt 1000 ] || { echo "the audio output is silent" >&2; exit 1; }
