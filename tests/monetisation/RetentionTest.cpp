// The day count since the first launch: its stored stamp, whole days on the wall clock across
// local midnight, a clock set back, and a damaged stamp.
#include "MonetisationFixture.h"

#include "engine/platform/BinaryDate.h"
#include "monetisation/Retention.h"

#include <charconv>

namespace {

using RetentionCount = MonetisationFixture;

// Local wall-clock time at the fixture's fixed offset (+01:00).
void setLocal(int year, int month, int day, int hour, int minute, int second) {
    // Takes off the hour of offset: 00:00:37 local on 31 January is 23:00:37 UTC on 30 January.
    engine::Clock::setFixedUtc(engine::DateTime::utc(year, month, day, hour, minute, second).addTicks(-engine::TicksPerHour));
}

// Reads the stamp as the decimal text it is stored as. Text that does not start with a number
// leaves the result at 0.
std::int64_t storedStamp() {
    const std::string text = engine::Prefs::getString(Retention::stampKey);
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST_F(RetentionCount, TheFirstLaunchStampsTodayAtMidnightLocalAsANegativeBinaryDate) {
    setLocal(2024, 1, 31, 0, 0, 37);
    Retention retention;
    EXPECT_EQ(retention.day(), 0);
    const std::int64_t stamp = storedStamp();
    EXPECT_LT(stamp, 0) << "local dates carry the top bit";
    const auto back = engine::fromBinary(stamp);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, engine::DateKind::Local);
    EXPECT_EQ(*back, engine::DateTime::local(2024, 1, 31, 0, 0, 0, 60)) << "on the hour, the seconds dropped";
    EXPECT_EQ(retention.GetToday(9), engine::DateTime::local(2024, 1, 31, 9, 0, 0, 60));

    setLocal(2024, 2, 5, 12, 0, 0);
    Retention(); // a later launch keeps the first stamp
    EXPECT_EQ(storedStamp(), stamp);
}

// Days are counted from the stamp's midnight, not from the moment of launch. 1 February 00:00:10
// is 24 h 10 s after the stamp and gives 1, though only 23 h 59 min 33 s after the launch itself,
// which would give 0.
TEST_F(RetentionCount, CountsWholeDaysOnTheWallClockAcrossLocalMidnight) {
    setLocal(2024, 1, 31, 0, 0, 37);
    Retention first;
    struct Case { int month, day, hour, minute, second; int expected; };
    for (const auto& c : std::vector<Case>{
             {1, 31, 23, 59, 59, 0},
             {2, 1, 0, 0, 10, 1}, // ten seconds into the next day, though the first launch was 37 s past midnight
             {2, 1, 23, 59, 59, 1},
             {2, 10, 12, 0, 0, 10},
             {3, 1, 0, 0, 0, 30},
         }) {
        setLocal(2024, c.month, c.day, c.hour, c.minute, c.second);
        // A fresh Retention stands for a new launch; it counts from the stamp `first` left behind.
        EXPECT_EQ(Retention().day(), c.expected) << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
    setLocal(2024, 2, 10, 12, 0, 0);
    // day() is not read until the clock has moved on, so the 10 must have been fixed at
    // construction.
    Retention during;
    setLocal(2024, 2, 12, 12, 0, 0);
    EXPECT_EQ(during.day(), 10) << "not advanced during a run";
}

// The stamp is 31 January 00:00. Noon on 28 January is 2.5 days earlier and gives -2, cut towards
// zero and not rounded down to -3. A negative count is not kept, so the next read works out 3, and
// that one stays.
TEST_F(RetentionCount, AClockSetBackBeforeTheStampGivesANegativeCountWorkedOutOnEveryRead) {
    setLocal(2024, 1, 31, 8, 0, 0);
    Retention();
    setLocal(2024, 1, 28, 12, 0, 0);
    Retention retention;
    EXPECT_EQ(retention.day(), -2);
    setLocal(2024, 2, 3, 12, 0, 0);
    EXPECT_EQ(retention.day(), 3);
    setLocal(2024, 2, 6, 12, 0, 0);
    EXPECT_EQ(retention.day(), 3) << "once counted, the count stays";
}

TEST_F(RetentionCount, ADamagedStampStartsDayZeroAgainWithOneWarning) {
    // The last value is a valid 64-bit number, so parsing alone does not catch it; it has to be
    // refused as a date.
    for (const char* damaged : {"", "12ab", "9223372036854775807"}) {
        engine::Prefs::setString(Retention::stampKey, damaged);
        engine::Log::setEnabled(true);
        engine::LogCapture log;
        setLocal(2024, 2, 2, 15, 0, 0);
        Retention retention;
        EXPECT_EQ(retention.day(), 0) << damaged;
        EXPECT_EQ(log.count("retentionStamp is damaged"), 1) << damaged;
        // The damaged stamp is replaced by today's midnight, so later launches count from there.
        EXPECT_EQ(engine::fromBinary(storedStamp()), engine::DateTime::local(2024, 2, 2, 0, 0, 0, 60)) << damaged;
    }
}

} // namespace
