#pragma once
// Audio clips and sources. The game only switches sources on and off; a front
// end mixes what plays. Headless runs keep the same state for tests to read.
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

namespace fc {

// A sound: its name and mono float samples at `sampleRate`. The game
// synthesises its clips at start-up; headless runs may leave the samples empty.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource final : public ClonedComponent<AudioSource> {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1.0f;

  void play();  // from the start of the clip
  void stop();
  void playOneShot(const AudioClipRef& c);
  bool isPlaying() const { return playing_; }

  // Counts of calls, for tests and the mixer.
  int playCount() const { return playCount_; }
  const std::vector<AudioClipRef>& oneShots() const { return oneShots_; }
  // The mixer takes the one-shots it has started.
  std::vector<AudioClipRef> takeOneShots();
  // Position in the current clip, advanced by the engine; a clip that does not
  // loop stops playing at its end.
  double playhead() const { return playhead_; }
  void advance(double seconds);

 private:
  bool playing_ = false;
  int playCount_ = 0;
  double playhead_ = 0.0;
  std::vector<AudioClipRef> oneShots_;
  size_t oneShotsTaken_ = 0;
};

}  // namespace fc
