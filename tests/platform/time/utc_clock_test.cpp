/*
 * Checks that UTC times convert to and from text and that the running clock follows real time. The
 * stored form is tested in both directions, the ISO form only for reading, and text that does not
 * fit must give an empty result. The last test starts the clock at a fixed time, steps frames and
 * reads it back.
 */
#include "platform/time/utc_clock.h"

#include "support/headless.h"

namespace wisp {
namespace {

using namespace std::chrono;

class UtcClockTest : public testing::HeadlessTest {};

UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST_F(UtcClockTest, TheStoredFormIsMonthDayYearAnd24HourTime) {
  const std::pair<UtcTime, const char*> cases[] = {
      {At(2026, 12, 25, 14, 5, 9), "12/25/2026 14:05:09"},
      {At(2027, 1, 2, 0, 0, 0), "01/02/2027 00:00:00"},
      {At(2028, 2, 29, 23, 59, 59), "02/29/2028 23:59:59"},
  };
  for (const auto& [time, text] : cases) {
    EXPECT_EQ(UtcClock::Format(time), text);
    EXPECT_EQ(UtcClock::Parse(text), time) << text;
  }
  EXPECT_EQ(UtcClock::Parse("1/2/2027 3:04:05"), At(2027, 1, 2, 3, 4, 5)) << "single digits read too";
}

TEST_F(UtcClockTest, TextsOfAnotherFormAreNoTime) {
  // Some of these have the right shape but an impossible value: month 13, 30 February, hour 24.
  for (const char* text : {"", "25.12.2026 14:05:09", "12/25/2026", "12/25/2026 14:05", "13/01/2026 10:00:00",
                           "02/30/2026 10:00:00", "12/25/2026 24:00:00", "12/25/2026 14:05:09 PM",
                           "12/25/26 14:05:09", "2026-12-25T14:05:09Z", "12/25/2026  14:05:09"})
    EXPECT_FALSE(UtcClock::Parse(text).has_value()) << text;
}

TEST_F(UtcClockTest, TheCommandLineFormIsIsoUtc) {
  EXPECT_EQ(UtcClock::ParseIso8601("2026-12-25T14:05:09Z"), At(2026, 12, 25, 14, 5, 9));
  // 2026 is not a leap year, so its 29 February is refused although the form fits.
  for (const char* text : {"2026-12-25T14:05:09", "2026-12-25 14:05:09Z", "2026-12-25T14:05:09+01:00",
                           "2026-02-29T00:00:00Z", "26-12-25T14:05:09Z"})
    EXPECT_FALSE(UtcClock::ParseIso8601(text).has_value()) << text;
}

TEST_F(UtcClockTest, TheClockRunsOnWithTheGamesRealTimeNotItsScaledTime) {
  UtcClock::StartAt(At(2026, 12, 25, 14, 5, 9));
  Time::SetTimeScale(0.25f);
  Step(90);  // 1.5 s of real time
  // 9 s plus 1.5 s is 10.5 s, and the text drops the fraction.
  EXPECT_EQ(UtcClock::Format(UtcClock::Now()), "12/25/2026 14:05:10");
  Step(60 * 59);
  EXPECT_EQ(UtcClock::Format(UtcClock::Now()), "12/25/2026 14:06:09");
  UtcClock::StartFromSystemClock();
  // The two clock reads can fall on either side of a second boundary, so a difference of one
  // passes.
  EXPECT_LE(abs((UtcClock::Now() - floor<seconds>(system_clock::now())).count()), 1);
}

}  // namespace
}  // namespace wisp
