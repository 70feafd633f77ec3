#pragma once
// Mixes what the scene's audio sources play into mono float samples: every
// playing source's clip from its own cursor (looping or not) times its volume,
// plus the one-shots sources have started, times the master volume; muted
// gives silence but keeps time moving. A clip that carries only a name plays
// the synthesised sound of that name (clip_library.h). Pure code: the SDL
// output and the null output both pull from it.
#include <cstdint>
#include <map>
#include <vector>

#include "frontend/clip_library.h"
#include "platform/audio.h"
#include "platform/handle.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

class Mixer {
 public:
  explicit Mixer(int sampleRate = 44100) : sampleRate_(sampleRate), library_(sampleRate) {}

  float masterVolume = 1.0f;
  bool muted = false;

  // Reads the scene's sources (which play, from where, new one-shots) and
  // appends `count` mixed samples to `out`.
  void mix(Engine& engine, size_t count, std::vector<float>& out);
  int sampleRate() const { return sampleRate_; }
  size_t voiceCount() const { return voices_.size() + oneShots_.size(); }

 private:
  struct Voice {
    AudioClipRef clip;   // the source's clip, to tell when it changes
    AudioClipRef sound;  // what plays for it
    double cursor = 0.0;  // in source samples
    int playCount = 0;
    bool alive = true;
  };
  struct OneShot {
    AudioClipRef clip;
    double cursor = 0.0;
    float volume = 1.0f;
  };
  // Adds a clip's samples from `cursor`; returns false once a non-looping clip ends.
  bool addClip(const AudioClip& clip, double& cursor, bool loop, float gain, float* out, size_t count) const;
  // The audio sources of the scene's active objects, in scene order, looked
  // for again only when the scene's contents changed: the city has thousands
  // of objects and a few dozen sources.
  void findSources(const Engine& engine);

  int sampleRate_;
  ClipLibrary library_;
  std::map<std::pair<uint32_t, const void*>, Voice> voices_;
  std::vector<OneShot> oneShots_;
  std::vector<Ref<AudioSource>> sources_;
  bool sourcesFound_ = false;
  uint64_t sourcesVersion_ = 0;
};

}  // namespace fc::frontend
