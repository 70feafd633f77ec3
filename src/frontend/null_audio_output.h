#pragma once
// An audio output without a device: mixes exactly the frame's samples and
// drops them, so sources advance the same way as with sound.
#include <vector>

#include "frontend/audio_output.h"

namespace fc::frontend {

class NullAudioOutput final : public AudioOutput {
 public:
  void pump(Mixer& mixer, Engine& engine, double frameSeconds) override {
    carry_ += frameSeconds * mixer.sampleRate();
    const auto n = static_cast<size_t>(carry_);
    carry_ -= static_cast<double>(n);
    scratch_.clear();
    mixer.mix(engine, n, scratch_);
    mixed_ += n;
  }
  bool isOpen() const override { return false; }
  size_t samplesMixed() const { return mixed_; }

 private:
  double carry_ = 0.0;
  size_t mixed_ = 0;
  std::vector<float> scratch_;
};

}  // namespace fc::frontend
