#!/usr/bin/env bash
# Re-makes the seven game sounds from scratch with sox: 16-bit PCM WAV, 44.1 kHz, mono,
# each peak-normalised to -1 dBFS so no sound clips. Run from anywhere; writes next to itself.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fmt=(-r 44100 -c 1 -b 16)
work_fmt=(-r 44100 -c 1 -e floating-point -b 32)

# A tone: name, seconds, synth arguments..., then effects after "--".
tone() {
  local name=$1 seconds=$2
  shift 2
  local synth=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  sox -R -n "${work_fmt[@]}" "$work/$name.wav" synth "$seconds" "${synth[@]}" "${effects[@]}"
}

# Mixes parts that start at given offsets: out, then pairs of "file offset-seconds".
mix_at() {
  local name=$1
  shift
  local inputs=()
  local i=0
  while [ $# -gt 0 ]; do
    sox -R "$work/$1.wav" "$work/_part$i.wav" pad "$2"
    inputs+=("$work/_part$i.wav")
    i=$((i + 1))
    shift 2
  done
  if [ ${#inputs[@]} -eq 1 ]; then
    cp "${inputs[0]}" "$work/$name.wav"
  else
    # sox -R scales each input by 1/n when mixing, so sums never clip; finish() restores the level.
    sox -R -m "${inputs[@]}" "$work/$name.wav"
  fi
}

finish() {
  # No dither, so the same script always makes the same files.
  sox -R -D "$work/$1.wav" "${fmt[@]}" "$out/$1.wav" norm -1
}

# roll: a die hitting the table, then bouncing and clattering to rest.
tone knock 0.05 pinknoise -- bandpass 1800 1.2 bandpass 3200 2 fade p 0.001 0.05 0.045
tone body 0.06 sine 210 -- fade p 0.001 0.06 0.055
mix_at hit knock 0 body 0
sox -R "$work/hit.wav" "$work/hit_soft.wav" vol 0.55
sox -R "$work/hit.wav" "$work/hit_faint.wav" vol 0.3
sox -R "$work/hit.wav" "$work/hit_tiny.wav" vol 0.16 highpass 1200
mix_at roll hit 0 hit_soft 0.085 hit_faint 0.15 hit_tiny 0.195 hit_faint 0.225 hit_tiny 0.262
finish roll

# step: a soft wooden tick of a token on the board.
tone tick_tone 0.07 sine 1150 -- fade p 0.001 0.07 0.065
tone tick_wood 0.07 sine 520 -- fade p 0.001 0.07 0.06
tone tick_noise 0.02 brownnoise -- lowpass 3000 fade p 0.0005 0.02 0.018
mix_at step tick_tone 0 tick_wood 0 tick_noise 0
sox -R "$work/step.wav" "$work/step_soft.wav" gain -6 lowpass 2400
mv "$work/step_soft.wav" "$work/step.wav"
finish step

# capture: a punchy pop, a falling thump with a burst of air.
tone pop_sweep 0.16 sine 900:110 -- fade p 0.002 0.16 0.14
tone pop_air 0.05 whitenoise -- bandpass 1400 0.8 fade p 0.001 0.05 0.045
mix_at capture pop_sweep 0 pop_air 0
sox -R "$work/capture.wav" "$work/capture_drive.wav" gain -3 overdrive 6 fade 0 0.16 0.03
mv "$work/capture_drive.wav" "$work/capture.wav"
finish capture

# home: a bright bell chime, two partials of E6 and B6 ringing out.
tone chime_a 0.9 sine 1318.5 -- fade l 0.003 0.9 0.85
tone chime_b 0.7 sine 1975.5 -- fade l 0.003 0.7 0.65 vol 0.6
tone chime_c 0.35 sine 3951 -- fade l 0.002 0.35 0.33 vol 0.25
mix_at home chime_a 0 chime_b 0.004 chime_c 0
finish home

# win: a short rising fanfare, C5 E5 G5 and a held C6.
for note in C5:523.25 E5:659.25 G5:783.99; do
  tone "fan_${note%%:*}" 0.16 triangle "${note#*:}" -- fade q 0.005 0.16 0.05
done
tone fan_C6 0.6 triangle 1046.5 -- fade q 0.005 0.6 0.45
tone fan_C6_hi 0.6 sine 2093 -- fade q 0.005 0.6 0.45 vol 0.3
mix_at win_notes fan_C5 0 fan_E5 0.13 fan_G5 0.26 fan_C6 0.39 fan_C6_hi 0.39
sox -R "$work/win_notes.wav" "$work/win.wav" pad 0 0.11 gain -6 reverb 30 50 60 fade 0 1.1 0.15
finish win

# turn: a gentle two-note cue, G5 then C6, soft sines.
tone turn_a 0.2 sine 783.99 -- fade h 0.01 0.2 0.15
tone turn_b 0.3 sine 1046.5 -- fade h 0.01 0.3 0.24
mix_at turn turn_a 0 turn_b 0.14
finish turn

# retire: a sparkle, quick rising twinkles over a shimmer.
offset=0
parts=()
for f in 1568 1976 2349 2637 3136 3951; do
  tone "tw_$f" 0.22 sine "$f" -- fade l 0.002 0.22 0.21
  parts+=("tw_$f" "$offset")
  offset=$(awk "BEGIN { print $offset + 0.045 }")
done
tone shimmer 0.5 whitenoise -- vol 0.12 highpass 6000 fade h 0.05 0.5 0.4
mix_at retire_notes "${parts[@]}" shimmer 0.02
sox -R "$work/retire_notes.wav" "$work/retire.wav" pad 0 0.08 gain -6 reverb 25 50 40 fade 0 0.6 0.1
finish retire
