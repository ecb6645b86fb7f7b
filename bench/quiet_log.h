// Keeps the game's log lines out of a benchmark's table while it lives.
#pragma once

#include <string_view>

#include "platform/log/log.h"

namespace wisp {

struct QuietLog {
  QuietLog() : sink(Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error)) {}
  ~QuietLog() { Log::RemoveSink(sink); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  int sink;
};

}  // namespace wisp
