#pragma once
// Synthesised sounds, since the game ships no recordings. Each function
// returns a mono clip at `sampleRate`; the same call always gives the same
// samples (noise comes from a fixed seed). Game set-up code may call these
// when building scenes: no device or library is involved.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace fc::frontend::synth {

constexpr int kSampleRate = 44100;

AudioClipRef sirenLoop(int sampleRate = kSampleRate);     // two-tone, loops seamlessly
AudioClipRef horn(int sampleRate = kSampleRate);          // short, loud, two detuned tones
AudioClipRef waterSpray(int sampleRate = kSampleRate);    // filtered noise, loops
AudioClipRef finishJingle(int sampleRate = kSampleRate);  // rising arpeggio
AudioClipRef rescueChime(int sampleRate = kSampleRate);   // two bell notes
AudioClipRef bayBeep(int sampleRate = kSampleRate);       // short beep
AudioClipRef engineHum(int sampleRate = kSampleRate);     // low rumble, loops
AudioClipRef click(int sampleRate = kSampleRate);         // interface tick
// Menu music: `track` 0, 1, 2 … choose a melody (wrapping); each loops.
AudioClipRef menuMusic(int track, int sampleRate = kSampleRate);
int menuMusicTrackCount();

}  // namespace fc::frontend::synth
