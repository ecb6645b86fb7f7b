// Plays the real `wisp` binary headless into OpenAL Soft's wave writer and listens to the file:
// what a player hears, at the moments the log says things happen.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/audio/spectrum.h"
#include "platform/audio/wav.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using wisp::testing::RunWisp;

class AudioRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("wisp_audio_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game into a recording; the recording as floats, or nothing (and a failure).
  std::optional<std::vector<float>> Record(const std::string& args, std::string& out) {
    const fs::path wav = dir / "session.wav";
    fs::remove(wav);
    const wisp::testing::CommandResult r = RunWisp("--headless --data-dir " + (dir / "data").string() +
                                                   " --log-time --audio-out " + wav.string() + " " + args);
    out = r.out;
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(wav, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<wisp::PcmSound> pcm = wisp::DecodeWav(bytes, error);
    if (!pcm) {
      ADD_FAILURE() << wav << " " << error << "\n" << r.out;
      return std::nullopt;
    }
    EXPECT_EQ(pcm->sampleRate, 44100);
    rate = pcm->sampleRate;
    return wisp::testing::MonoOf(*pcm);
  }

  fs::path dir;
  int rate = 44100;
};

// The game time of the first line that ends with `text` ("[12.350] OnGameFinishedTrue").
std::optional<double> TimeOf(const std::string& out, const std::string& text) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > text.size() && line.ends_with(text) && line.front() == '[') return std::stod(line.substr(1));
  return std::nullopt;
}

constexpr std::array<double, 4> kWinNotes{523.25, 659.26, 783.99, 1046.5};  // C5 E5 G5 C6

TEST_F(AudioRunTest, TheWinJingleSoundsAfterTheWin) {
  const std::string bot = std::string(WISP_CONTENT_DIR_FOR_TESTS) + "/Bots/Level_001.json";
  std::string out;
  // The music off, so that what rings at the jingle's notes is the jingle.
  const auto x = Record("--frames 660 --seed 7 --set-pref MusicVolume=0 --input \"" + bot + "\"", out);
  ASSERT_TRUE(x);
  const std::optional<double> win = TimeOf(out, "OnGameFinishedTrue");
  ASSERT_TRUE(win) << out;
  ASSERT_GT(x->size(), static_cast<size_t>((*win + 1.2) * rate)) << "the recording ends before the jingle could";
  const double before = wisp::testing::TonePower(*x, rate, *win - 2.0, *win, kWinNotes);
  const double after = wisp::testing::TonePower(*x, rate, *win, *win + 1.2, kWinNotes);
  EXPECT_GT(after, 1e-5) << "no jingle after the win at " << *win << " s";
  EXPECT_GT(after, 20 * before) << "before " << before << ", after " << after;
  // Something was heard while playing too (the ghost's steps, the possession, the coins).
  EXPECT_GT(wisp::testing::Power(*x, rate, 1.0, *win), 1e-6);
  // Nothing the mix plays lies near half the rate.
  EXPECT_LT(wisp::testing::BandShare(*x, rate, 19000, 22050), 1e-5);
}

TEST_F(AudioRunTest, TheMenuPlaysMusicAtTheMusicVolume) {
  struct Case {
    int musicVolume;
    bool heard;
  };
  for (const Case c : {Case{100, true}, Case{0, false}}) {
    SCOPED_TRACE(c.musicVolume);
    std::string out;
    const auto x = Record("--frames 120 --set-pref MusicVolume=" + std::to_string(c.musicVolume), out);
    ASSERT_TRUE(x);
    const double power = wisp::testing::Power(*x, rate, 0.5, 1.9);
    if (c.heard) EXPECT_GT(power, 1e-5);
    else EXPECT_LT(power, 1e-9);
  }
}

}  // namespace
