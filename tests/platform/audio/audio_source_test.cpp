/*
 * Checks the playback clock of AudioSource by counting frames of 1/60 s until isPlaying turns
 * false. The first fixture writes short silent clips into a temporary content root and opens the
 * silent output, so durations are known and no sound card is needed. Its Source helper sets a
 * source up while its object is inactive, then activates it; tests start sounds and Step through
 * them. The second fixture runs the same kind of check on the OpenAL output. Loaded clips stay in
 * a shared cache, which both fixtures clear so that nothing carries over between tests.
 */
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/spectrum.h"
#include "platform/audio/temp_content.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "support/headless.h"

namespace wisp {
namespace {

// A silent clip of the given length, at 1000 frames per second.
std::string SilentWav(double seconds) {
  PcmSound pcm;
  pcm.sampleRate = 1000;
  pcm.channels = 1;
  // One channel means one sample per frame: 0.5 s is 500 zeros and 0.1 s is 100.
  pcm.samples.assign(static_cast<size_t>(seconds * 1000), 0);
  const std::vector<uint8_t> bytes = EncodeWav(pcm);
  return std::string(bytes.begin(), bytes.end());
}

class AudioSourceTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    AudioDevice::OpenSilent();
    // Clips are cached by name, so the cache is cleared before this test's own "half" and "tenth"
    // are written and again in TearDown, before the content root that held them is removed.
    AudioClip::ClearCache();
    content.Write("Sounds/half.wav", SilentWav(0.5));
    content.Write("Sounds/tenth.wav", SilentWav(0.1));
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    AudioClip::ClearCache();
  }
  AudioSource& Source(const char* clip, bool playOnAwake = false) {
    Object& o = Object::Create("speaker");
    // Waking is what starts a playOnAwake source, so clip and flag must be set before the object
    // becomes active.
    o.SetActive(false);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = playOnAwake;
    o.SetActive(true);
    return s;
  }
  testing::TempContentRoot content;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByThePitch) {
  struct Case {
    float pitch;
    int frames;  // 1/60 s each
  };
  // The frame count is 0.5 s × 60 / pitch, for example 30 / 1.5 = 20. Each case looks one frame
  // before the end and one after it, so the exact end frame does not matter.
  for (const Case& c : {Case{1, 30}, Case{2, 15}, Case{0.5f, 60}, Case{1.5f, 20}}) {
    SCOPED_TRACE(c.pitch);
    ResetWorld();
    AudioSource& s = Source("half");
    s.pitch = c.pitch;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Step(c.frames - 1);
    EXPECT_TRUE(s.isPlaying());
    // time() is the place in the clip and not the time elapsed: at pitch 2, 14 frames give 14/60 ×
    // 2 = 0.467 s.
    EXPECT_NEAR(s.time(), (c.frames - 1) / 60.0 * c.pitch, 1e-4);
    Step(2);
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopWithoutRestartingTheClip) {
  AudioSource& s = Source("half");
  s.Play();
  Step(12);
  // Starts at frame 12 and lasts 6 frames, to frame 18, while the clip runs to frame 30. The last
  // check is at frame 34.
  s.PlayOneShot("tenth");
  Step(12);
  EXPECT_NEAR(s.time(), 24 / 60.0, 1e-4);  // the clip ran on
  Step(10);                                // the clip has ended; the one-shot ended before it
  EXPECT_FALSE(s.isPlaying());

  AudioSource& bare = Source("");  // a source with no clip of its own
  bare.PlayOneShot("tenth");
  EXPECT_TRUE(bare.isPlaying());
  bare.pitch = 2;  // pitch shortens one-shots too
  // At pitch 2 the 6-frame one-shot takes 3, so it still plays after two frames and is over after
  // four.
  Step(2);
  EXPECT_TRUE(bare.isPlaying());
  Step(2);
  EXPECT_FALSE(bare.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsEverythingAndPauseHoldsThePlace) {
  AudioSource& s = Source("half");
  s.Play();
  s.PlayOneShot("tenth");
  Step(3);
  // Clip and one-shot are both still running at frame 3, and isPlaying counts either, so false
  // means that both were ended.
  s.Stop();
  EXPECT_FALSE(s.isPlaying());

  s.Play();
  Step(6);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // A second of pause is longer than the whole clip, yet the place stays at 6/60 = 0.1 s. Play
  // then goes on from there, where after Stop it began at 0.
  Step(60);
  EXPECT_NEAR(s.time(), 0.1, 1e-4);
  s.Play();  // resumes
  EXPECT_TRUE(s.isPlaying());
  Step(6);
  EXPECT_NEAR(s.time(), 0.2, 1e-4);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
  AudioSource& s = Source("tenth");
  s.loop = true;
  s.Play();
  // Five full passes of 0.1 s, with 0.05 s of the sixth played.
  Step(33);  // 0.55 s
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.05, 1e-3);
  // Turning loop off lets the current pass finish: 0.05 s is left, which is 3 frames, so 4 are
  // enough to end it.
  s.loop = false;
  Step(4);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverEnabledAndDisablingStops) {
  AudioSource& s = Source("half", /*playOnAwake=*/true);
  EXPECT_TRUE(s.isPlaying());
  Step(6);
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  // Activating the object again plays from the start, not from the 0.1 s reached before.
  EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothing) {
  AudioSource& s = Source("half");
  s.SetEnabled(false);
  s.Play();
  s.PlayOneShot("tenth");
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsInRealTimeWhateverTheTimeScale) {
  AudioSource& s = Source("half");
  // 31 frames are 0.517 s of real time, just past the clip's end, but only about 0.13 s of scaled
  // time, at which the clip would still be playing.
  Time::SetTimeScale(0.25f);
  s.Play();
  Step(31);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MissingSoundsAreOneErrorAndEmptyOnesNone) {
  AudioSource& s = Source("nope");
  s.Play();
  s.Play();
  s.PlayOneShot("nope");
  EXPECT_FALSE(s.isPlaying());
  // Three attempts at the same missing name leave a single line in the log.
  EXPECT_EQ(std::count(log.begin(), log.end(), "error: sound \"nope\" not found in Sounds/"), 1);
  log.clear();
  s.clip = "";
  s.Play();
  s.PlayOneShot("");
  EXPECT_TRUE(log.empty());
  s.PlayOneShot("../Resources/secret");
  EXPECT_TRUE(Logged("error: sound \"../Resources/secret\" is not a plain relative name"));
}

TEST_F(AudioSourceTest, ClipAtAPointIsHeardInFullAndItsObjectGoesAfterwards) {
  Object& coin = Object::Create("coin");
  AudioSource* s = AudioSource::PlayClipAtPoint("tenth", {1, 2, 3});
  ASSERT_NE(s, nullptr);
  // The Ref turns false once the object is destroyed, so it can be tested after the end. The raw
  // pointer s must not be used after the Step(3) below.
  Ref<Object> holder(&s->gameObject());
  EXPECT_EQ(holder->transform().position(), Vec3(1, 2, 3));
  coin.SetActive(false);  // the coin hides at once
  // The clip lasts 6 frames: the object is still there after 5 and gone after 8.
  Step(5);
  EXPECT_TRUE(holder);
  EXPECT_TRUE(s->isPlaying());
  Step(3);
  EXPECT_FALSE(holder);
  EXPECT_EQ(AudioSource::PlayClipAtPoint("nope", {0, 0, 0}), nullptr);
}

TEST_F(AudioSourceTest, EntryPointsAreRegisteredForLevelEvents) {
  const TypeInfo* type = TypeRegistry::Get().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  AudioSource& s = Source("half");
  // Methods without a parameter are invoked with an empty Value.
  type->FindMethod("Play")->invoke(&s, Value{});
  EXPECT_TRUE(s.isPlaying());
  type->FindMethod("Pause")->invoke(&s, Value{});
  EXPECT_FALSE(s.isPlaying());
  type->FindMethod("UnPause")->invoke(&s, Value{});
  EXPECT_TRUE(s.isPlaying());
  type->FindMethod("Stop")->invoke(&s, Value{});
  EXPECT_FALSE(s.isPlaying());
  type->FindMethod("PlayOneShot")->invoke(&s, Value(std::string("tenth")));
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ShippedSoundsLoad) {
  struct Case {
    const char* name;
    float seconds;
  };
  const Case cases[] = {{"pop", 0.12f},  {"coin", 0.45f}, {"whoosh", 0.5f},     {"click", 0.06f},
                        {"step", 0.16f}, {"yelp", 0.42f}, {"fall", 0.5f},       {"win", 1.6f},
                        {"lose", 1.5f},  {"music_menu", 8}, {"music_level", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<const AudioClip> clip = AudioClip::Load(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3f);
    EXPECT_EQ(clip->pcm().channels, 1);
    // At the output's own rate the mixer does not resample them, so it adds no images above the
    // clip's band; and the synthesis leaves nothing near half the rate to fold back.
    EXPECT_EQ(clip->pcm().sampleRate, 44100);
    const std::vector<float> x = testing::MonoOf(clip->pcm());
    // BandShare measures whole blocks of 2048 samples and gives 0 for anything shorter. The
    // shortest clip, click, has about 2646 samples, so one block of it is measured.
    EXPECT_LT(testing::BandShare(x, 44100, 19000, 22050), 1e-5);
  }
}

}  // namespace
}  // namespace wisp

namespace wisp {
namespace {

// The OpenAL output, on its null back end (mixes without a sound card), keeps the same clocks.
class AudioDeviceTest : public testing::HeadlessTest {
 protected:
  void TearDown() override {
    AudioClip::ClearCache();
    // Close puts the process back on the silent output; TearDown also runs when the test was
    // skipped.
    AudioDevice::Close();
    HeadlessTest::TearDown();
  }
};

TEST_F(AudioDeviceTest, OpenALOutputPlaysWithTheSameClocks) {
  // OpenAL Soft chooses its back end from this variable, so it must be set before the device is
  // opened.
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (!AudioDevice::Open()) GTEST_SKIP() << "OpenAL has no null back end here";
  EXPECT_FALSE(AudioDevice::silent());
  Object& o = Object::Create("speaker");
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = "pop";  // 0.12 s
  s.Play();
  s.PlayOneShot("coin", 0.5f);  // 0.45 s
  Step(3);
  EXPECT_TRUE(s.isPlaying());
  s.Pause();
  s.UnPause();
  // Nine frames are 0.15 s, past the pop's 0.12 s but well inside the 0.45 s coin. time() follows
  // the source's own clip, so it reads 0 while isPlaying stays true for the one-shot.
  Step(6);  // the pop is over; the chime still rings
  EXPECT_FLOAT_EQ(s.time(), 0);
  EXPECT_TRUE(s.isPlaying());
  s.pitch = 2;
  s.volume = 0.5f;
  AudioClip::ClearCache();  // the source keeps the clips it plays
  Step(2);
  AudioDevice::Close();  // closing under a playing source leaves its clock running
  EXPECT_TRUE(AudioDevice::silent());
  EXPECT_TRUE(s.isPlaying());
  // The coin had 0.3 s left when the pitch was doubled, which is 9 frames; the 2 before Close and
  // these 20 go well past that.
  Step(20);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace wisp
