#include "frontend/mixer.h"

#include <algorithm>

#include "platform/engine.h"

namespace fc::frontend {

bool Mixer::addClip(const AudioClip& clip, double& cursor, bool loop, float gain, float* out, size_t count) const {
  const size_t n = clip.samples.size();
  if (n == 0) return loop;
  // Clips at other rates are stepped through at their own pace (nearest sample).
  const double step = static_cast<double>(clip.sampleRate) / sampleRate_;
  for (size_t i = 0; i < count; ++i) {
    if (cursor >= static_cast<double>(n)) {
      if (!loop) return false;
      cursor -= static_cast<double>(n) * static_cast<double>(static_cast<size_t>(cursor / static_cast<double>(n)));
    }
    out[i] += clip.samples[static_cast<size_t>(cursor)] * gain;
    cursor += step;
  }
  return !(cursor >= static_cast<double>(n) && !loop);
}

void Mixer::findSources(const Engine& engine) {
  if (sourcesFound_ && sourcesVersion_ == engine.contentsVersion()) return;
  sources_.clear();
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* src = dynamic_cast<AudioSource*>(c.get())) sources_.push_back(Ref<AudioSource>(o->ref(), src));
  }
  sourcesFound_ = true;
  sourcesVersion_ = engine.contentsVersion();
}

void Mixer::mix(Engine& engine, size_t count, std::vector<float>& out) {
  const size_t base = out.size();
  out.resize(base + count, 0.0f);
  float* dst = out.data() + base;
  for (auto& [key, v] : voices_) v.alive = false;

  findSources(engine);
  for (const Ref<AudioSource>& source : sources_) {
    AudioSource* src = source.get();
    if (!src || !src->gameObject().activeInHierarchy() || !src->enabled()) continue;
    for (const AudioClipRef& shot : src->takeOneShots())
      if (AudioClipRef sound = library_.playable(shot)) oneShots_.push_back({std::move(sound), 0.0, src->volume});
    if (!src->isPlaying() || !src->clip) continue;
    Voice& v = voices_[{source.owner().index(), src}];
    // A new play() or a changed clip starts the clip from its beginning.
    if (v.clip != src->clip || v.playCount != src->playCount()) {
      v.clip = src->clip;
      v.sound = library_.playable(src->clip);
      v.cursor = 0.0;
      v.playCount = src->playCount();
    }
    v.alive = true;
    // A non-looping clip that has run out stays silent until played again.
    if (!v.sound || (!src->loop && v.cursor >= static_cast<double>(v.sound->samples.size()))) continue;
    addClip(*v.sound, v.cursor, src->loop, src->volume, dst, count);
  }
  // Sources that stopped or went away forget their place, except finished
  // non-looping ones, which keep the cursor so they do not restart.
  std::erase_if(voices_, [](const auto& kv) { return !kv.second.alive; });

  for (OneShot& s : oneShots_) {
    if (!addClip(*s.clip, s.cursor, false, s.volume, dst, count)) s.cursor = 1e300;
  }
  std::erase_if(oneShots_, [](const OneShot& s) { return s.cursor >= static_cast<double>(s.clip->samples.size()); });

  const float gain = muted ? 0.0f : std::max(0.0f, masterVolume);
  for (size_t i = 0; i < count; ++i) dst[i] = std::clamp(dst[i] * gain, -1.0f, 1.0f);
}

}  // namespace fc::frontend
