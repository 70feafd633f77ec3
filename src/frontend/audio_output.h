#pragma once
// Where mixed sound goes: the sound card (SdlAudioOutput) or nowhere
// (NullAudioOutput, for headless runs and tests). Each frame the window asks
// the output to take enough samples from the mixer to cover the frame.
#include "frontend/mixer.h"

namespace fc::frontend {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Pulls samples covering `frameSeconds` (plus whatever the device needs to stay ahead).
  virtual void pump(Mixer& mixer, Engine& engine, double frameSeconds) = 0;
  virtual bool isOpen() const = 0;
};

}  // namespace fc::frontend
