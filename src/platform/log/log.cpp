/*
 * Passes each log line to the registered sinks whose minimum level it reaches, or to stderr when
 * there are none. Sinks get the level and the bare message; adding the prefix through Format is up
 * to them.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <vector>

namespace wisp {

namespace {
struct SinkEntry {
  int id;
  LogLevel minimum;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
// Ids count up and are not handed out again after removal, so an old id cannot remove a newer
// sink.
int g_nextId = 1;
}  // namespace

std::string Log::Format(LogLevel level, std::string_view message) {
  switch (level) {
    case LogLevel::Warning: return "warning: " + std::string(message);
    case LogLevel::Error: return "error: " + std::string(message);
    case LogLevel::Debug: return "debug: " + std::string(message);
    case LogLevel::Info: break;
  }
  return std::string(message);
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& sinks = Sinks();
  if (sinks.empty()) {
    // Relies on the enum running from Debug up to Error; without sinks, debug and info lines are
    // dropped.
    if (level >= LogLevel::Warning) std::fprintf(stderr, "%s\n", Format(level, message).c_str());
    return;
  }
  for (size_t i = 0; i < sinks.size(); ++i)  // a sink may add or remove sinks
    if (level >= sinks[i].minimum) sinks[i].sink(level, message);
}

int Log::AddSink(Sink sink, LogLevel minimum) {
  Sinks().push_back({g_nextId, minimum, std::move(sink)});
  return g_nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

}  // namespace wisp
