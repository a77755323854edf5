/*
 * Checks sound from the synthesised samples, through the bank of named clips, to the mixer
 * channels that play them. The clip tests measure raw samples by zero crossings and summed
 * squares, without a device. The others share a fixture that loads the bank, clears the event
 * history and opens the gate, then play events or sources and advance an Application in steps of
 * 1/60 s. The gate and the history are static and outlive a test, so the fixture has to reset
 * them.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Frequency estimate from zero crossings over [from, to) seconds.
float dominantHz(const std::vector<float>& s, float from, float to) {
    const auto a = static_cast<std::size_t>(from * AudioClip::SAMPLE_RATE);
    // The end is clamped to the clip, but the caller's window must still lie inside it, because
    // the result is divided by the full window length.
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * AudioClip::SAMPLE_RATE));
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    // A wave crosses zero twice a cycle: 120 crossings in 0.06 s are 60 cycles, or 1000 Hz. One
    // crossing more or less shifts that window's result by about 8 Hz.
    return static_cast<float>(crossings) / 2.0f / (to - from);
}

// Sum of squared samples, not divided by the window's length, so a longer window has the advantage
// when two are compared.
float energy(const std::vector<float>& s, float from, float to) {
    const auto a = static_cast<std::size_t>(from * AudioClip::SAMPLE_RATE);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * AudioClip::SAMPLE_RATE));
    double e = 0.0;
    for (std::size_t i = a; i < b; ++i) e += s[i] * s[i];
    return static_cast<float>(e);
}

TEST(ClipSynth, ClipsHaveTheShapeTheirNamesPromise) {
    const auto coin = synthCoin();
    EXPECT_NEAR(dominantHz(coin, 0.005f, 0.065f), 988.0f, 60.0f) << "coin opens on B5";
    EXPECT_NEAR(dominantHz(coin, 0.1f, 0.3f), 1318.0f, 80.0f) << "and rings on E6";

    const auto swoop = synthSwoop();
    EXPECT_LT(dominantHz(swoop, 0.02f, 0.12f), dominantHz(swoop, 0.28f, 0.4f)) << "a swoop rises";

    const auto click = synthClick();
    EXPECT_LE(click.size(), static_cast<std::size_t>(0.06 * AudioClip::SAMPLE_RATE)) << "a click is short";
    // The first 10 ms must outweigh the later 30 ms tenfold, although that window is three times
    // as long.
    EXPECT_GT(energy(click, 0.0f, 0.01f), 10.0f * energy(click, 0.02f, 0.05f)) << "and dies at once";

    const auto splash = synthSplash();
    // The opening 0.15 s has to beat a window four times its length.
    EXPECT_GT(energy(splash, 0.0f, 0.15f), energy(splash, 0.15f, 0.75f)) << "a splash hits first";
    EXPECT_GT(energy(splash, 0.2f, 0.55f), 0.0f) << "then droplets follow";

    const auto buildup = synthBuildup();
    EXPECT_NEAR(static_cast<double>(buildup.size()) / AudioClip::SAMPLE_RATE, 3.0, 1e-3);
    EXPECT_GT(energy(buildup, 2.5f, 3.0f), energy(buildup, 0.0f, 0.5f)) << "a build-up grows";

    for (const auto& clip : synthesiseGameClips()) {
        float peak = 0.0f;
        for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.4f) << clip->name();
        EXPECT_LE(peak, 0.81f) << clip->name() << " leaves headroom";
        // A step from silence to a non-zero sample is itself audible, so both ends must sit near
        // zero.
        EXPECT_NEAR(clip->samples().front(), 0.0f, 1e-3f) << clip->name() << " starts without a click";
        EXPECT_NEAR(clip->samples().back(), 0.0f, 1e-3f) << clip->name() << " ends without a click";
    }
}

// The comparison is exact, so any noise in the splash has to start from the same state on every
// call.
TEST(ClipSynth, EverySynthesisGivesTheSameSamples) { EXPECT_EQ(synthSplash(), synthSplash()); }

struct SoundFixture : ::testing::Test {
    Application app;
    SoundFixture() {
        SoundBank::load();
        SoundEventPlayer::clearHistory();
        SoundEventPlayer::enabled = true;
    }
    // Runs even when a test stops while the gate is closed, so the next test does not inherit the
    // silence.
    ~SoundFixture() override { SoundEventPlayer::enabled = true; }
    // Rounds instead of truncating: 0.3 s divided by the frame time may land just below 18 and
    // would lose a frame.
    void seconds(double s) { for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) app.frame(kFrame); }
};

TEST_F(SoundFixture, TheDummyDriverOpensADevice) { EXPECT_TRUE(AudioDevice::isOpen()); }

TEST_F(SoundFixture, EventsPlayOnlyThroughAnOpenGate) {
    SoundEventPlayer::play("Click");
    SoundEventPlayer::enabled = false;
    SoundEventPlayer::play("Click");
    SoundEventPlayer::play("Swoop");
    SoundEventPlayer::enabled = true;
    SoundEventPlayer::play("Swoop");
    // Events sent while the gate was closed are dropped, not queued: opening it again adds no late
    // Click or Swoop.
    EXPECT_EQ(SoundEventPlayer::history(), (std::vector<std::string>{"Click", "Swoop"}));

    LogCapture log;
    // An event with no clip is logged once and leaves the play count alone.
    SoundEventPlayer::play("Trumpet");
    EXPECT_EQ(log.count("Trumpet"), 1);
    EXPECT_EQ(SoundEventPlayer::playCount("Trumpet"), 0);
}

// Channels sounding the clip of `event` right now.
int voicesOf(std::string_view event) {
    // The event must be in the bank, since the clip is dereferenced unchecked.
    Mix_Chunk* chunk = SoundBank::clip(event)->chunk();
    int voices = 0;
    // Mix_GetChunk still returns the last chunk after a channel has stopped, so Mix_Playing is
    // needed to count only sounding ones.
    for (int ch = 0; ch < AudioDevice::CHANNELS; ++ch) voices += Mix_Playing(ch) && Mix_GetChunk(ch) == chunk;
    return voices;
}

TEST_F(SoundFixture, ABurstOfOneEventNeitherDoublesItsWaveNorPilesUpVoices) {
    SoundEventPlayer::play("Coin");
    SoundEventPlayer::play("Coin");
    EXPECT_EQ(SoundEventPlayer::playCount("Coin"), 1) << "two starts at one instant are one wave twice as loud";
    EXPECT_LE(voicesOf("Coin"), 1);

    // Coins arriving every frame for a third of a second, each clip ringing for half a second.
    for (int frame = 0; frame < 20; ++frame) {
        app.frame(kFrame);
        SoundEventPlayer::play("Coin");
    }
    EXPECT_GT(SoundEventPlayer::playCount("Coin"), 2) << "the burst is still heard as a run of coins";
    // The requests all fall within one clip's ringing time, so without a limit their voices would
    // stack up.
    EXPECT_LE(voicesOf("Coin"), SoundEventPlayer::MAX_VOICES);

    SoundEventPlayer::play("Click");
    // The spacing between starts is kept per event, so a Click right after a Coin still plays.
    EXPECT_EQ(SoundEventPlayer::playCount("Click"), 1) << "other events are not held back";
}

TEST_F(SoundFixture, AtASourceTheGateStillHoldsAndTheSourceKeepsItsClip) {
    auto& source = GameObject::create("speaker").addComponent<AudioSource>();
    // A clip other than the event's, so that a one-shot replacing it would show in the name below.
    source.setClip(SoundBank::clip("Buildup"));
    SoundEventPlayer::enabled = false;
    SoundEventPlayer::play("Coin", source);
    SoundEventPlayer::enabled = true;
    SoundEventPlayer::play("Coin", source);
    EXPECT_EQ(SoundEventPlayer::playCount("Coin"), 1);
    EXPECT_EQ(source.clip()->name(), "Buildup");
    EXPECT_FALSE(source.isPlaying()) << "a one-shot is not the source's own playback";
}

TEST_F(SoundFixture, ASourcePlaysForItsClipsLengthInRealTime) {
    auto& object = GameObject::create("speaker");
    auto& source = object.addComponent<AudioSource>();
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, nothing plays";

    source.setClip(SoundBank::clip("Swoop")); // 0.42 s
    source.play();
    Time::setTimeScale(0.0f);
    // 0.3 s is inside the clip's 0.42 s; the further 0.2 s makes 0.5 s and passes its end.
    seconds(0.3);
    EXPECT_TRUE(source.isPlaying()) << "the time scale does not pause sound";
    seconds(0.2);
    EXPECT_FALSE(source.isPlaying());

    source.setLoop(true);
    source.play();
    // One second spans two full loops (0.84 s) and part of a third, so time() must have wrapped to
    // stay below 0.42.
    seconds(1.0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.42);
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying()) << "deactivating stops it";

    // Volumes out of range are clamped to 0..1, not refused.
    source.setVolume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(SoundFixture, AClipSwappedOutWhilePlayingPlaysOnToItsEnd) {
    auto& source = GameObject::create("speaker").addComponent<AudioSource>();
    auto tone = std::make_shared<AudioClip>("tone", std::vector<float>(AudioClip::SAMPLE_RATE / 5, 0.0f)); // 0.2 s
    // Observes the clip without owning it; the move below then leaves the test with no reference
    // of its own.
    std::weak_ptr<AudioClip> watch = tone;
    source.setClip(std::move(tone));
    source.play();
    source.setClip(SoundBank::clip("Click")); // the source held the only other reference
    seconds(0.1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(watch.expired()) << "the playing clip is kept alive by its playback";
    // 0.25 s in total, past the tone's 0.2 s.
    seconds(0.15);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(watch.expired()) << "and released when it ends";
}

} // namespace
