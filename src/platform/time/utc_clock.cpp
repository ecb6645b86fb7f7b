/*
 * Derives the current UTC second from a stored start moment plus the game's unscaled run time, and
 * converts moments to and from two text forms. Both parsers move one position through the text
 * with ReadNumber and Expect, stop at the first piece that does not fit, and hand the six numbers
 * to Compose for the range checks. The start moment and the game clock reading taken with it are
 * process-wide state and only make sense as a pair.
 */
#include "platform/time/utc_clock.h"

#include <charconv>
#include <cstdio>

#include "platform/time/time.h"

namespace wisp {

namespace {

using namespace std::chrono;

// While this is empty, Now() answers from the machine's clock.
std::optional<UtcTime> start_;
double startRealTime_ = 0;  // Time::unscaledTime() when the start was set

UtcTime SystemNow() { return floor<seconds>(system_clock::now()); }

// Reads an unsigned number of `minDigits` to `maxDigits` digits at `pos`, moving past it.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
  // Too few digits leave both pos and out untouched. Reading stops after maxDigits even if more
  // digits follow: "123/" with a maximum of 2 gives 12, and the Expect for '/' then fails on the
  // 3.
  size_t end = pos;
  while (end < text.size() && end - pos < static_cast<size_t>(maxDigits) && text[end] >= '0' && text[end] <= '9')
    ++end;
  if (end - pos < static_cast<size_t>(minDigits)) return false;
  std::from_chars(text.data() + pos, text.data() + end, out);
  pos = end;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::optional<UtcTime> Compose(int y, int mo, int d, int h, int mi, int s) {
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Only upper limits are needed for the time, since ReadNumber takes no minus sign. date.ok()
  // rejects days such as 02/30; a leap second written as 60 is rejected too.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace

void UtcClock::StartAt(UtcTime start) {
  start_ = start;
  startRealTime_ = Time::unscaledTime();
}

void UtcClock::StartFromSystemClock() { StartAt(SystemNow()); }

UtcTime UtcClock::Now() {
  if (!start_) return SystemNow();
  // Time::Reset puts the unscaled clock back to 0, which can make this negative; the result then
  // holds at the start moment. The cast drops fractions, so 59.9 s of run adds 59.
  const double run = Time::unscaledTime() - startRealTime_;
  return *start_ + seconds{run > 0 ? static_cast<long long>(run) : 0};
}

std::string UtcClock::Format(UtcTime t) {
  const sys_days day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss clock{t - day};
  char text[32];
  // The zero padding matters for the year: Parse wants exactly four digits there.
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<UtcTime> UtcClock::Parse(std::string_view text) {
  size_t p = 0;
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, p, 1, 2, mo) || !Expect(text, p, '/') || !ReadNumber(text, p, 1, 2, d) ||
      !Expect(text, p, '/') || !ReadNumber(text, p, 4, 4, y) || !Expect(text, p, ' ') ||
      !ReadNumber(text, p, 1, 2, h) || !Expect(text, p, ':') || !ReadNumber(text, p, 2, 2, mi) ||
      !Expect(text, p, ':') || !ReadNumber(text, p, 2, 2, s) || p != text.size())
    return std::nullopt;
  return Compose(y, mo, d, h, mi, s);
}

std::optional<UtcTime> UtcClock::ParseIso8601(std::string_view text) {
  size_t p = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, p, 4, 4, y) || !Expect(text, p, '-') || !ReadNumber(text, p, 2, 2, mo) ||
      !Expect(text, p, '-') || !ReadNumber(text, p, 2, 2, d) || !Expect(text, p, 'T') ||
      !ReadNumber(text, p, 2, 2, h) || !Expect(text, p, ':') || !ReadNumber(text, p, 2, 2, mi) ||
      !Expect(text, p, ':') || !ReadNumber(text, p, 2, 2, s) || !Expect(text, p, 'Z') || p != text.size())
    return std::nullopt;
  return Compose(y, mo, d, h, mi, s);
}

}  // namespace wisp
