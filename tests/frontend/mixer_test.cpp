/*
 * Checks the sound path from audio sources in a scene, through the mixer, to a buffer of samples
 * or a null output, together with the library and the synthesiser that supply clips. Most mixer
 * tests put constant clips on sources, mix a few samples and compare them with sums worked out by
 * hand. The mixer carries playing positions from one mix to the next, so the order of play, stop
 * and mix calls matters. Mixing appends to the buffer, which is why tests clear it when they want
 * to index from zero again.
 */
#include "frontend/mixer.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/clip_library.h"
#include "frontend/clip_synth.h"
#include "frontend/null_audio_output.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// The default rate equals that of the 1000 Hz mixers below, so a clip of n samples lasts exactly n
// output samples.
AudioClipRef constant(float value, size_t n, int rate = 1000) {
  auto c = std::make_shared<AudioClip>();
  c->name = "const";
  c->sampleRate = rate;
  c->samples.assign(n, value);
  return c;
}

// Only sets the source up; the caller starts it. The clip may be null for a source that plays just
// one-shots.
AudioSource& source(testing::TestContext& ctx, const char* name, AudioClipRef clip, bool loop, float volume) {
  auto& s = ctx.object(name).addComponent<AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  s.volume = volume;
  return s;
}

// 0.5 * 0.5 + 0.25 * 1.0 = 0.5 in every sample.
TEST(Mixer, SumsTwoPlayingSourcesWithTheirVolumes) {
  testing::TestContext ctx;
  source(ctx, "a", constant(0.5f, 100), true, 0.5f).play();
  source(ctx, "b", constant(0.25f, 100), true, 1.0f).play();
  Mixer m(1000);
  std::vector<float> out;
  m.mix(ctx.engine(), 10, out);
  ASSERT_EQ(out.size(), 10u);
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);
}

// The four-sample clip adds 0.1 to the loop's 0.2 for samples 0 to 3 only. The loop is three
// samples long, so it has to wrap twice within the eight.
TEST(Mixer, NonLoopingClipEndsLoopingClipWraps) {
  testing::TestContext ctx;
  source(ctx, "once", constant(0.1f, 4), false, 1.0f).play();
  source(ctx, "loop", constant(0.2f, 3), true, 1.0f).play();
  Mixer m(1000);
  std::vector<float> out;
  m.mix(ctx.engine(), 8, out);
  for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[i], i < 4 ? 0.3f : 0.2f) << i;
  out.clear();
  m.mix(ctx.engine(), 4, out);  // the finished clip does not start again by itself
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.2f);
}

TEST(Mixer, PlayAgainRestartsStopSilences) {
  testing::TestContext ctx;
  auto ramp = std::make_shared<AudioClip>();
  ramp->sampleRate = 1000;
  ramp->samples = {0.1f, 0.2f, 0.3f, 0.4f};
  auto& s = source(ctx, "s", ramp, false, 1.0f);
  s.play();
  Mixer m(1000);
  std::vector<float> out;
  m.mix(ctx.engine(), 2, out);
  // Played again halfway through the ramp: the next samples must be 0.1 and 0.2 from its start,
  // not 0.3 and 0.4. The buffer is not cleared here, so they land at indices 2 and 3.
  s.play();
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[2], 0.1f);
  EXPECT_FLOAT_EQ(out[3], 0.2f);
  s.stop();
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[4], 0.0f);
}

// The source's volume and the master volume both scale a one-shot: 0.8 * 0.5 * 0.5 = 0.2. It
// sounds although the source has no clip and was never played.
TEST(Mixer, OneShotsMasterVolumeAndMute) {
  testing::TestContext ctx;
  auto& s = source(ctx, "s", nullptr, false, 0.5f);
  s.playOneShot(constant(0.8f, 3));
  Mixer m(1000);
  m.masterVolume = 0.5f;
  std::vector<float> out;
  m.mix(ctx.engine(), 5, out);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.2f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);  // a one-shot plays once
  s.playOneShot(constant(0.8f, 3));
  m.muted = true;
  out.clear();
  // Three muted samples use up the whole three-sample one-shot.
  m.mix(ctx.engine(), 3, out);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.0f);
  m.muted = false;
  out.clear();
  m.mix(ctx.engine(), 3, out);  // muting kept time moving: the one-shot is over
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(Mixer, InactiveObjectsAreSilentAndSumsClip) {
  testing::TestContext ctx;
  auto& a = source(ctx, "a", constant(0.9f, 10), true, 1.0f);
  a.play();
  source(ctx, "b", constant(0.9f, 10), true, 1.0f).play();
  a.gameObject().setActive(false);
  Mixer m(1000);
  std::vector<float> out;
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[0], 0.9f);
  // The source is heard again without another play().
  a.gameObject().setActive(true);
  out.clear();
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.8 kept within -1..1
}

// The mixer keeps the scene's sources between mixes; a source given to an
// object already in the scene, a new object with one, and one destroyed are
// all heard (or no longer heard) at the next mix.
TEST(Mixer, SourcesAddedOrDestroyedBetweenMixesAreHeardAtTheNext) {
  testing::TestContext ctx;
  source(ctx, "a", constant(0.1f, 10), true, 1.0f).play();
  GameObject& quiet = ctx.object("quiet");
  Mixer m(1000);
  std::vector<float> out;
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[0], 0.1f);

  // The first mix has already seen this object without a source, so a list of sources kept from
  // then would miss the new one.
  auto& late = quiet.addComponent<AudioSource>();
  late.clip = constant(0.2f, 10);
  late.loop = true;
  late.play();
  out.clear();
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[0], 0.3f);

  auto& other = source(ctx, "b", constant(0.4f, 10), true, 1.0f);
  other.play();
  out.clear();
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[0], 0.7f);

  ctx.engine().destroy(quiet);
  // A frame runs after destroy() and before the mix, and silence is expected only from then on:
  // 0.7 less the destroyed 0.2 leaves 0.5.
  ctx.frames(1);
  out.clear();
  m.mix(ctx.engine(), 2, out);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
}

// The scenes' clips carry only a name: the mixer plays the sound of that name,
// as a playing source and as a one-shot alike; an unknown name stays silent.
TEST(Mixer, AClipWithOnlyANamePlaysTheSoundOfThatName) {
  testing::TestContext ctx;
  auto named = [](const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    return AudioClipRef(c);
  };
  // Made at the mixer's own rate, so the output can be compared sample by sample.
  const AudioClipRef beep = synth::bayBeep(1000);
  auto& source = ctx.object("beeper").addComponent<AudioSource>();
  source.clip = named("beep");
  source.play();
  Mixer m(1000);
  std::vector<float> out;
  m.mix(ctx.engine(), 40, out);
  for (size_t i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(out[i], beep->samples[i]) << i;

  // Without the stop, the rest of the first beep could mix into the one-shot.
  source.stop();
  source.playOneShot(named("beep"));
  out.clear();
  m.mix(ctx.engine(), 40, out);
  for (size_t i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(out[i], beep->samples[i]) << i;

  // A separate scene and mixer, so nothing from the beeper can be heard here.
  testing::TestContext quiet;
  auto& unknown = quiet.object("unknown").addComponent<AudioSource>();
  unknown.clip = named("no such sound");
  unknown.play();
  Mixer fresh(1000);
  out.clear();
  fresh.mix(quiet.engine(), 40, out);
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.0f);
}

// Names count tracks from 1 while the synthesiser counts from 0, so "menu-1" is menuMusic(0).
// Zero, a missing number, and letters in place of or after the number give null.
TEST(ClipLibrary, MenuTracksByNumberAndClipsWithSamplesAsTheyAre) {
  ClipLibrary library(1000);
  EXPECT_EQ(library.sound("menu-1")->samples, synth::menuMusic(0, 1000)->samples);
  EXPECT_EQ(library.sound("menu-3")->samples, synth::menuMusic(2, 1000)->samples);
  for (const char* bad : {"menu-0", "menu-", "menu-x", "menu-2a", ""}) EXPECT_EQ(library.sound(bad), nullptr) << bad;
  EXPECT_EQ(library.sound("siren"), library.sound("siren")) << "made once, then kept";
  const AudioClipRef own = synth::horn(1000);
  // A clip that has samples comes back as the same object, not as a copy.
  EXPECT_EQ(library.playable(own), own);
}

TEST(NullAudioOutput, MixesTheFramesSamples) {
  testing::TestContext ctx;
  Mixer m(44100);
  NullAudioOutput out;
  // Each pump is worth 44100 / 60 = 735 samples, so sixty make one second; the tolerance of one
  // allows for rounding in the frame time.
  for (int i = 0; i < 60; ++i) out.pump(m, ctx.engine(), 1.0 / 60.0);
  EXPECT_NEAR(static_cast<double>(out.samplesMixed()), 44100.0, 1.0);
}

TEST(ClipSynth, ClipsHaveSoundWithinRangeAndAreRepeatable) {
  const std::vector<AudioClipRef> clips = {synth::sirenLoop(), synth::horn(),     synth::waterSpray(),
                                           synth::finishJingle(), synth::rescueChime(), synth::bayBeep(),
                                           synth::engineHum(), synth::click(),     synth::menuMusic(0),
                                           synth::menuMusic(1), synth::menuMusic(2)};
  for (const auto& c : clips) {
    ASSERT_FALSE(c->samples.empty()) << c->name;
    float peak = 0.0f;
    for (float s : c->samples) peak = std::max(peak, std::abs(s));
    // The lower bound catches a clip that has samples but is practically silent.
    EXPECT_GT(peak, 0.05f) << c->name;
    EXPECT_LE(peak, 1.0f) << c->name;
  }
  // Two separate calls must agree sample for sample, so any noise in the clip has to be
  // repeatable.
  EXPECT_EQ(synth::waterSpray()->samples, synth::waterSpray()->samples);
  EXPECT_NE(synth::menuMusic(0)->samples, synth::menuMusic(1)->samples);
  // There are three tracks and the number wraps round, so 3 gives track 0 again.
  EXPECT_EQ(synth::menuMusic(3)->samples, synth::menuMusic(0)->samples);
}

}  // namespace
}  // namespace fc::frontend
