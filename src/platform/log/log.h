// Logging with levels. Every line goes to the sinks; headless runs print them to stdout, one per
// line: info lines exactly as written, warnings and errors with a "warning: "/"error: " prefix.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wisp {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }

  // The line as printed: the message with its level's prefix.
  static std::string Format(LogLevel level, std::string_view message);

  // Sinks receive lines at or above their minimum level. Returns an id for RemoveSink.
  static int AddSink(Sink sink, LogLevel minimum = LogLevel::Info);
  static void RemoveSink(int id);
};

}  // namespace wisp
