#include "frontend/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>

namespace fc::frontend {

SdlAudioOutput::SdlAudioOutput(int sampleRate) : sampleRate_(sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::pump(Mixer& mixer, Engine& engine, double frameSeconds) {
  if (device_ == 0) return;
  // Keep about three frames' worth queued: enough to ride out a slow frame,
  // short enough that a horn sounds when pressed.
  const double lead = std::clamp(frameSeconds * 3.0, 0.03, 0.12);
  const size_t wanted = static_cast<size_t>(lead * sampleRate_);
  const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  if (queued >= wanted) return;
  buffer_.clear();
  mixer.mix(engine, wanted - queued, buffer_);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace fc::frontend
