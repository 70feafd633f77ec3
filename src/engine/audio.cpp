/*
 * Tracks what a source is playing: advance() moves the playhead by elapsed time, and
 * takeOneShots() hands out the one-shot clips queued since it was last called.
 */
#include "platform/audio.h"

namespace fc {

void AudioSource::play() {
  playing_ = clip != nullptr;
  playhead_ = 0.0;
  ++playCount_;
}

void AudioSource::stop() {
  playing_ = false;
  playhead_ = 0.0;
}

void AudioSource::playOneShot(const AudioClipRef& c) {
  if (c) oneShots_.push_back(c);
}

std::vector<AudioClipRef> AudioSource::takeOneShots() {
  std::vector<AudioClipRef> fresh(oneShots_.begin() + static_cast<std::ptrdiff_t>(oneShotsTaken_), oneShots_.end());
  oneShotsTaken_ = oneShots_.size();
  return fresh;
}

void AudioSource::advance(double seconds) {
  if (!playing_ || !clip) return;
  playhead_ += seconds;
  const double len = clip->seconds();
  if (len <= 0.0) return;  // a clip without samples plays until stopped
  if (playhead_ >= len) {
    // Keeps the overshoot so that loops stay in time: with a 2 s clip, a playhead of 5 s becomes 5
    // - 2 * 2 = 1 s.
    if (loop) playhead_ -= len * static_cast<int>(playhead_ / len);
    else playing_ = false;
  }
}

}  // namespace fc
