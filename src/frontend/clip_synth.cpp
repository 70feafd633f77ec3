/*
 * Computes each sound sample by sample into a mono clip of fixed length. Sounds made of notes
 * start from a silent buffer and mix each note in with addNote, while the others write their
 * waveform straight into the samples. Nothing is shared between calls, as phase, filter and noise
 * state are all local. The looping sounds each need their end to meet their start, and reach that
 * by whole cycles, a cross-fade or notes that fade to silence.
 */
#include "frontend/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace fc::frontend::synth {

namespace {
constexpr double kTau = 6.283185307179586;

// The length is cut to whole samples: 0.15 s at 44100 Hz gives 6615 zeros. Starting from silence
// matters because addNote adds to what is there.
std::shared_ptr<AudioClip> makeClip(std::string name, int rate, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = rate;
  c->samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
  return c;
}

// Attack-release envelope that avoids clicks at both ends.
double envelope(double t, double length, double attack, double release) {
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0, (length - t) / release);
  return 1.0;
}

// Twelve semitones double the frequency, so 3 gives about 523 Hz and -12 gives 220 Hz.
double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft square-ish tone: a few odd harmonics.
double tone(double phase) { return std::sin(phase) + std::sin(3 * phase) / 3.0 + std::sin(5 * phase) / 5.0; }

// Mixes one note into the clip on top of what it holds, so notes may overlap. Whatever runs past
// the clip's end is dropped.
void addNote(AudioClip& c, double start, double length, double hz, double gain, bool bell = false) {
  const int rate = c.sampleRate;
  const size_t from = static_cast<size_t>(start * rate);
  const size_t n = static_cast<size_t>(length * rate);
  for (size_t i = 0; i < n && from + i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // A bell rises within 5 ms and then decays exponentially with no release, so it is cut off at
    // `length`: after 0.8 s it is down to about 2 percent.
    const double env = bell ? std::exp(-t * 5.0) * std::min(1.0, t / 0.005) : envelope(t, length, 0.01, 0.05);
    // The bell's second partial sits slightly off the octave (2.01), so the two drift against each
    // other and the note shimmers.
    const double s = bell ? std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * hz * 2.01 * t) : tone(kTau * hz * t) * 0.6;
    c.samples[from + i] += static_cast<float>(s * env * gain);
  }
}

struct Noise {
  // The xorshift steps below would stay at zero for ever from a zero state, so the seed must not
  // be zero.
  uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
  }
};
}  // namespace

AudioClipRef sirenLoop(int rate) {
  // Two tones, 0.6 s each; phase carried across the switch so the loop has no seams.
  auto c = makeClip("siren", rate, 1.2);
  double phase = 0.0;
  for (size_t i = 0; i < c->samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Both tones fit whole cycles into their 0.6 s (396 and 528), which brings the phase back to
    // its start when the clip repeats. A new pitch or duration has to keep that.
    const double hz = t < 0.6 ? 660.0 : 880.0;
    phase += kTau * hz / rate;
    c->samples[i] = static_cast<float>(0.35 * tone(phase));
  }
  return c;
}

AudioClipRef horn(int rate) {
  auto c = makeClip("horn", rate, 0.6);
  for (size_t i = 0; i < c->samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double s = tone(kTau * 220.0 * t) + tone(kTau * 277.0 * t);
    // The envelope's length must equal the clip's, or the release would miss the end.
    c->samples[i] = static_cast<float>(0.3 * s * envelope(t, 0.6, 0.02, 0.08));
  }
  return c;
}

AudioClipRef waterSpray(int rate) {
  auto c = makeClip("water", rate, 2.0);
  Noise noise;
  float low = 0.0f, band = 0.0f;
  for (float& s : c->samples) {
    // A state-variable filter turns white noise into a hiss.
    const float x = noise.next();
    const float f = 0.35f, q = 0.5f;
    // The order matters: `high` uses the `low` just updated, and `band` then uses that `high`.
    // Both carry over from sample to sample.
    low += f * band;
    const float high = x - low - q * band;
    band += f * high;
    s = 0.4f * band;
  }
  // Cross-fade the end into the start so the loop has no click.
  const size_t fade = static_cast<size_t>(0.05 * rate);
  for (size_t i = 0; i < fade; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(fade);
    float& head = c->samples[i];
    const float tail = c->samples[c->samples.size() - fade + i];
    // At i = 0 the head is all tail, the sample that follows the new last one once the tail is cut
    // off below; by the end of the fade it is almost all its own sound.
    head = head * a + tail * (1.0f - a);
  }
  c->samples.resize(c->samples.size() - fade);
  return c;
}

AudioClipRef finishJingle(int rate) {
  auto c = makeClip("finish", rate, 1.4);
  const int notes[] = {3, 7, 10, 15};  // C, E, G, C above A4
  // The last note starts at 0.45 s and rings for 0.8 s, ending at 1.25 s, inside the 1.4 s clip.
  for (int i = 0; i < 4; ++i) addNote(*c, i * 0.15, i == 3 ? 0.8 : 0.2, noteHz(notes[i]), 0.3);
  return c;
}

AudioClipRef rescueChime(int rate) {
  auto c = makeClip("rescue", rate, 1.2);
  addNote(*c, 0.0, 0.8, noteHz(10), 0.35, true);
  addNote(*c, 0.2, 1.0, noteHz(15), 0.35, true);
  return c;
}

AudioClipRef bayBeep(int rate) {
  auto c = makeClip("beep", rate, 0.15);
  addNote(*c, 0.0, 0.15, 1000.0, 0.3);
  return c;
}

AudioClipRef engineHum(int rate) {
  // 1 s of 50 Hz with harmonics: whole cycles, so it loops cleanly.
  auto c = makeClip("engine", rate, 1.0);
  for (size_t i = 0; i < c->samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The last term is a 75 Hz tone swelling and fading at 3 Hz. Every frequency here must stay a
    // whole number of hertz, or the 1 s loop would click.
    const double s = std::sin(kTau * 50 * t) + 0.5 * std::sin(kTau * 100 * t) + 0.25 * std::sin(kTau * 150 * t) +
                     0.15 * std::sin(kTau * 3 * t) * std::sin(kTau * 75 * t);
    c->samples[i] = static_cast<float>(0.25 * s);
  }
  return c;
}

AudioClipRef click(int rate) {
  auto c = makeClip("click", rate, 0.03);
  for (size_t i = 0; i < c->samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    c->samples[i] = static_cast<float>(0.4 * std::sin(kTau * 2000 * t) * std::exp(-t * 200));
  }
  return c;
}

int menuMusicTrackCount() { return 3; }

AudioClipRef menuMusic(int track, int rate) {
  // Semitones from A4 per eighth note; -100 is a rest. Bass follows the bar's root.
  static const std::vector<std::vector<int>> melodies = {
      {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, -100},
      {0, -100, 4, 7, 9, 7, 4, 2, 0, 2, 4, -100, 2, -1, 0, -100},
      {-2, 1, 5, 1, -2, 1, 5, 8, 6, 3, -1, 3, 6, 3, 1, -100},
  };
  static const std::vector<std::vector<int>> bass = {{-21, -16, -21, -14}, {-24, -19, -22, -17}, {-26, -21, -23, -19}};
  // Wraps negative tracks too: 3 gives 0 and -1 gives 2.
  const size_t k = static_cast<size_t>(((track % 3) + 3) % 3);
  const double eighth = 0.25;
  const auto& m = melodies[k];
  // Sixteen eighths of 0.25 s make a 4 s loop.
  auto c = makeClip("music" + std::to_string(k), rate, eighth * static_cast<double>(m.size()));
  for (size_t i = 0; i < m.size(); ++i)
    if (m[i] != -100) addNote(*c, static_cast<double>(i) * eighth, eighth * 0.95, noteHz(m[i]), 0.18);
  // Each bass note spans four eighths, so four of them cover a melody of sixteen; a longer melody
  // would need more bass entries.
  for (size_t b = 0; b < 4; ++b) addNote(*c, static_cast<double>(b) * eighth * 4, eighth * 3.9, noteHz(bass[k][b]), 0.2);
  for (float& s : c->samples) s = std::clamp(s, -1.0f, 1.0f);
  return c;
}

}  // namespace fc::frontend::synth
