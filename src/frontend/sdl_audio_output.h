#pragma once
// Plays the mixer's samples through SDL's audio queue (mono float). The main
// thread tops the queue up each frame to a short lead, so there is no audio
// thread touching scene objects.
#include <cstdint>
#include <vector>

#include "frontend/audio_output.h"

namespace fc::frontend {

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(int sampleRate);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void pump(Mixer& mixer, Engine& engine, double frameSeconds) override;
  bool isOpen() const override { return device_ != 0; }

 private:
  uint32_t device_ = 0;
  int sampleRate_;
  std::vector<float> buffer_;
};

}  // namespace fc::frontend
