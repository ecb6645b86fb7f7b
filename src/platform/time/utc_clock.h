// The wall clock in UTC as the game reads it: a starting moment (the machine's clock when the
// game starts, or a moment given on the command line) advanced by the game's real, unscaled
// time, so a headless run on the virtual clock sees 1/60 s pass per frame. Whole seconds.
// Also the two text forms of a moment the game uses: the stored one, month/day/year and 24-hour
// time ("12/25/2026 14:05:09"), and the command line's ISO 8601 UTC ("2026-12-25T14:05:09Z").
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wisp {

using UtcTime = std::chrono::sys_seconds;

class UtcClock {
 public:
  // Now() reads `start` at the current real time of the game and runs on from there.
  static void StartAt(UtcTime start);
  // Starts from the machine's clock.
  static void StartFromSystemClock();
  // The current moment (the machine's clock, until a start is set).
  static UtcTime Now();

  // "MM/dd/yyyy HH:mm:ss".
  static std::string Format(UtcTime t);
  // Reads Format's text back; single-digit month, day and hour are accepted too. Nothing when
  // the text is no valid moment of that form.
  static std::optional<UtcTime> Parse(std::string_view text);
  // "yyyy-MM-ddTHH:mm:ssZ"; nothing when the text is no valid moment of that form.
  static std::optional<UtcTime> ParseIso8601(std::string_view text);
};

}  // namespace wisp
