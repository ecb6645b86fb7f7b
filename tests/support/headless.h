// Test fixture: a clean headless game world stepped on the virtual clock, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "platform/time/engine_systems.h"
#include "platform/time/player_loop.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"

namespace wisp::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    sink_ = Log::AddSink([this](LogLevel level, std::string_view m) { log.push_back(Log::Format(level, m)); },
                         LogLevel::Info);
  }
  void TearDown() override {
    ResetWorld();
    Log::RemoveSink(sink_);
  }
  static void ResetWorld() {
    EngineSystems::Reset();  // the preferences store goes back to an empty one in memory
  }
  void Step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) PlayerLoop::RunFrame(seconds);
  }
  bool Logged(std::string_view line) const {
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }
  bool LoggedContaining(std::string_view text) const {
    for (const auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> log;

 private:
  int sink_ = 0;
};

}  // namespace wisp::testing
