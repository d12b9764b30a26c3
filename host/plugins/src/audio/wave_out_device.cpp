#include "wave_out_device.h"

#include "wav_sound.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <mmsystem.h>

#include <array>
#include <thread>
#include <vector>

namespace ludo::plugins {

namespace {

constexpr size_t kBufferFrames = kMixRate / 50;  // 20 ms
constexpr int kBufferCount = 3;
constexpr int kIdleBuffersBeforeClose = 50;  // a second of silence

}  // namespace

WaveOutDevice::WaveOutDevice(AudioMixer& mixer) : _mixer(mixer) {}

void WaveOutDevice::wake() {
  std::lock_guard lock(_mutex);
  if (_running) return;
  _running = true;
  // Detached: the process may end while it plays, and the thread owns nothing that outlives it.
  std::thread([this] { run(); }).detach();
}

void WaveOutDevice::run() {
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kMixRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kMixRate * 2;
  HWAVEOUT device = nullptr;
  const bool opened = done != nullptr &&
                      waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done),
                                  0, CALLBACK_EVENT) == MMSYSERR_NOERROR;
  if (opened) {
    std::array<std::vector<int16_t>, kBufferCount> samples;
    std::array<WAVEHDR, kBufferCount> headers{};
    for (int i = 0; i < kBufferCount; ++i) {
      samples[i].resize(kBufferFrames);
      headers[i].lpData = reinterpret_cast<LPSTR>(samples[i].data());
      headers[i].dwBufferLength = static_cast<DWORD>(kBufferFrames * sizeof(int16_t));
      waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR));
      headers[i].dwFlags |= WHDR_DONE;
    }
    int idle = 0;
    while (true) {
      bool queued = false;
      for (int i = 0; i < kBufferCount; ++i) {
        if ((headers[i].dwFlags & WHDR_DONE) == 0) continue;
        idle = _mixer.anyPlaying() ? 0 : idle + 1;
        _mixer.mix(samples[i].data(), kBufferFrames);
        headers[i].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        waveOutWrite(device, &headers[i], sizeof(WAVEHDR));
        queued = true;
      }
      if (idle >= kIdleBuffersBeforeClose) {
        std::lock_guard lock(_mutex);
        // Checked under the lock, so a wake() now either sees the thread running or starts a new
        // one.
        if (!_mixer.anyPlaying()) {
          _running = false;
          break;
        }
        idle = 0;
      }
      if (!queued) WaitForSingleObject(done, 100);
    }
    waveOutReset(device);
    for (auto& header : headers) waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
    waveOutClose(device);
  } else {
    // No audio device: the sounds stay silent, and a later play tries again.
    std::lock_guard lock(_mutex);
    _running = false;
  }
  if (done != nullptr) CloseHandle(done);
}

}  // namespace ludo::plugins
