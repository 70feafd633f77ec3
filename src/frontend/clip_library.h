#pragma once
// The sounds behind the scenes' named clips. The game ships no recordings:
// scene code makes clips that carry only a name ("siren", "beep", "menu-2"),
// and the front end gives each one the synthesised sound of that name the
// first time it is heard. One table maps the names to the synthesiser
// (clip_synth.h); a clip that has samples of its own plays as it is.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace fc::frontend {

class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate) : sampleRate_(sampleRate) {}

  // What to play for `clip`: the clip itself when it has samples, else the
  // synthesised sound of its name (made once, then kept); null for a clip
  // with neither samples nor a known name.
  AudioClipRef playable(const AudioClipRef& clip);

  // The synthesised sound for a name, or null when the name is unknown.
  AudioClipRef sound(std::string_view name);

 private:
  int sampleRate_;
  std::map<std::string, AudioClipRef, std::less<>> made_;
};

}  // namespace fc::frontend
