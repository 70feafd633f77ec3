/*
 * Turns a clip that carries only a name into one with samples. A request enters at playable, which
 * passes a clip with samples straight through and hands a bare name to sound. That method answers
 * from its cache, or runs the name through one table of generators and keeps the result.
 */
#include "frontend/clip_library.h"

#include <charconv>

#include "frontend/clip_synth.h"

namespace fc::frontend {
namespace {

// "menu-1", "menu-2" … are the menu music tracks 0, 1 …; -1 for any other name.
int menuTrackOf(std::string_view name) {
  constexpr std::string_view kPrefix = "menu-";
  if (!name.starts_with(kPrefix)) return -1;
  int n = 0;
  const std::string_view digits = name.substr(kPrefix.size());
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest of the name must be a number from 1 up: "menu-2" gives 1, while "menu-",
  // "menu-0" and "menu-2x" give -1.
  return ec == std::errc{} && end == digits.data() + digits.size() && n >= 1 ? n - 1 : -1;
}

AudioClipRef synthesise(std::string_view name, int rate) {
  if (name == "siren") return synth::sirenLoop(rate);
  if (name == "horn") return synth::horn(rate);
  if (name == "water") return synth::waterSpray(rate);
  if (name == "finish") return synth::finishJingle(rate);
  if (name == "rescue") return synth::rescueChime(rate);
  if (name == "beep") return synth::bayBeep(rate);
  if (name == "engine") return synth::engineHum(rate);
  if (name == "click") return synth::click(rate);
  if (const int track = menuTrackOf(name); track >= 0) return synth::menuMusic(track, rate);
  return nullptr;
}

}  // namespace

AudioClipRef ClipLibrary::sound(std::string_view name) {
  // The name is key enough, since the sample rate is set once in the constructor.
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  AudioClipRef made = synthesise(name, sampleRate_);
  // Unknown names are remembered too, so they are not looked up at every mix.
  made_.emplace(std::string(name), made);
  return made;
}

AudioClipRef ClipLibrary::playable(const AudioClipRef& clip) {
  if (!clip || !clip->samples.empty() || clip->name.empty()) return clip;
  return sound(clip->name);
}

}  // namespace fc::frontend
