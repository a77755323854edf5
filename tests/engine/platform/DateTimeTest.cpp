/*
 * Checks dates held as 100-nanosecond ticks since the start of year 1, the process-wide Clock that
 * turns an instant into local time, and the 64-bit form in which dates are saved. Pure date
 * arithmetic uses plain tests, while tests that need the clock or the time zone use ClockTest,
 * whose destructor restores both. The saved form keeps the instant and the kind but no offset, so
 * reading a local date back depends on the clock's offset at that moment.
 */
#include "engine/platform/BinaryDate.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::Clock;
using engine::DateKind;
using engine::DateTime;
using engine::TicksPerDay;
using engine::TicksPerSecond;

namespace {

// Fixes nothing by itself; undoes whatever a test fixed on the clock or in TZ.
class ClockTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a fixed time or zone does not leak into the next test.
    ~ClockTest() override {
        Clock::useSystem();
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // was absent is removed again and not set to an empty string.
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The C library may go on using the zone it has already loaded, so tzset() must follow the
    // change of TZ.
    void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    // Read while the fixture is being built, before a test can change TZ. The text is copied
    // because a later setenv may invalidate the pointer from getenv.
    std::optional<std::string> savedTz_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

// The retention stamp as the game takes it: today's local date at 00:mm kept from now's seconds.
DateTime todayAtMidnightKeepingSeconds() {
    // The clock is read once, so that the hour and minute taken away belong to the same instant.
    // At 09:41:15 this removes 9 hours and 41 minutes and leaves 00:00:15.
    const DateTime now = Clock::nowLocal();
    return now.addTicks(-now.hour() * engine::TicksPerHour - now.minute() * engine::TicksPerMinute);
}

} // namespace

TEST(DateTime, CalendarFieldsMatchTheTicks) {
    // 29 February is day 31 + 29 = 60. The ticks are 63,844,811,130 seconds since year 1; less the
    // 62,135,596,800 seconds up to 1970 that gives the Unix time below.
    const DateTime leapDay = DateTime::utc(2024, 2, 29, 13, 45, 30);
    EXPECT_EQ(leapDay.ticks, 638'448'111'300'000'000);
    EXPECT_EQ(leapDay.year(), 2024);
    EXPECT_EQ(leapDay.month(), 2);
    EXPECT_EQ(leapDay.day(), 29);
    EXPECT_EQ(leapDay.hour(), 13);
    EXPECT_EQ(leapDay.minute(), 45);
    EXPECT_EQ(leapDay.second(), 30);
    EXPECT_EQ(leapDay.dayOfYear(), 60);
    EXPECT_EQ(leapDay.unixSeconds(), 1'709'214'330);
    EXPECT_EQ(leapDay.isoDate(), "2024-02-29");
    EXPECT_EQ(leapDay.addTicks(1234).ticksIntoSecond(), 1234);

    EXPECT_EQ(DateTime::utc(1, 1, 1).ticks, 0);
    // The last representable tick is one short of the year 10000: the final second plus
    // TicksPerSecond - 1.
    EXPECT_EQ(DateTime::utc(9999, 12, 31, 23, 59, 59).addTicks(TicksPerSecond - 1).ticks, engine::MaxTicks);
    EXPECT_EQ(DateTime::utc(1970, 1, 1).ticks, engine::UnixEpochTicks);
    EXPECT_EQ(DateTime::utc(2023, 12, 31).dayOfYear(), 365);
    EXPECT_EQ(DateTime::utc(2024, 12, 31, 23, 59, 59).dayOfYear(), 366);

    // 01:30 at 90 minutes ahead of UTC is midnight UTC.
    const DateTime local = DateTime::local(2024, 1, 1, 1, 30, 0, 90);
    EXPECT_EQ(local.utcTicks(), DateTime::utc(2024, 1, 1).ticks);
    EXPECT_EQ(local.unixSeconds(), 1'704'067'200);
}

TEST(DateTime, DatesCompareWithoutTheirTimeOfDay) {
    const DateTime morning = DateTime::utc(2024, 5, 6, 0, 0, 1);
    const DateTime evening = DateTime::utc(2024, 5, 6, 23, 59, 59);
    const DateTime nextDay = DateTime::utc(2024, 5, 7, 0, 0, 0);
    EXPECT_EQ(morning.date(), evening.date());
    EXPECT_LT(evening.date(), nextDay.date());
    EXPECT_LT(evening, nextDay);
    // Counts full 24-hour spans, not midnights passed: one second separates these two, yet their
    // dates are a day apart.
    EXPECT_EQ(engine::wholeDaysBetween(evening, nextDay), 0);
    EXPECT_EQ(engine::wholeDaysBetween(evening.date(), nextDay.date()), 1);
}

TEST_F(ClockTest, FixedTimeAndOffsetGiveTheLocalWallClock) {
    // 20:00 UTC plus 5 hours 30 minutes is 01:30 on the next day, which here also crosses into
    // February.
    Clock::setFixedUtc(DateTime::utc(2024, 1, 31, 20, 0, 0));
    Clock::setUtcOffsetMinutes(330);
    EXPECT_EQ(Clock::nowUtc(), DateTime::utc(2024, 1, 31, 20, 0, 0));
    const DateTime local = Clock::nowLocal();
    EXPECT_EQ(local.kind, DateKind::Local);
    EXPECT_EQ(local.utcOffsetMinutes, 330);
    EXPECT_EQ(local.isoDate(), "2024-02-01");
    EXPECT_EQ(local.hour(), 1);
    EXPECT_EQ(local.minute(), 30);
    EXPECT_EQ(local.utcTicks(), Clock::nowUtc().ticks);

    // Changing the offset leaves the fixed instant alone: 20:00 UTC less 5 hours is 15:00 on the
    // same day.
    Clock::setUtcOffsetMinutes(-300);
    EXPECT_EQ(Clock::nowLocal().isoDate(), "2024-01-31");
    EXPECT_EQ(Clock::nowLocal().hour(), 15);
}

TEST_F(ClockTest, TheSystemZoneAppliesTheOffsetInForceAtEachInstant) {
    useZone("CET-1CEST,M3.5.0,M10.5.0/3"); // Central Europe, spelled out so no zone files are needed
    // POSIX zone strings count offsets west of Greenwich as positive, so CET-1 is one hour ahead
    // of UTC. Noon UTC becomes 13:00 in January and 14:00 in July.
    const DateTime winter = Clock::toLocal(DateTime::utc(2024, 1, 15, 12, 0, 0));
    const DateTime summer = Clock::toLocal(DateTime::utc(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(winter.hour(), 13);
    EXPECT_EQ(winter.utcOffsetMinutes, 60);
    EXPECT_EQ(summer.hour(), 14);
    EXPECT_EQ(summer.utcOffsetMinutes, 120);

    Clock::useSystem();
    const std::int64_t systemSeconds = static_cast<std::int64_t>(std::time(nullptr));
    // The two clock readings are taken at different moments, hence the tolerance of five seconds.
    EXPECT_NEAR(static_cast<double>(Clock::nowUtc().unixSeconds()), static_cast<double>(systemSeconds), 5.0);
}

TEST_F(ClockTest, BinaryDatesHaveTheKindBitsAndUtcTicksOfTheSavedLayout) {
    // A UTC date adds 2^62 to its ticks: 638,396,640,000,000,000 + 4,611,686,018,427,387,904. A
    // local date is first turned into UTC ticks and then has the top bit set, which makes the
    // number negative. An unspecified date is its bare ticks.
    EXPECT_EQ(engine::toBinary(DateTime::utc(2024, 1, 1)), 5'250'082'658'427'387'904);
    EXPECT_EQ(engine::toBinary(DateTime::local(2024, 1, 1, 1, 0, 0, 60)), -8'584'975'396'854'775'808);
    EXPECT_EQ(engine::toBinary({638'396'640'000'000'000, DateKind::Unspecified, 0}), 638'396'640'000'000'000);
    // Just after local midnight of the first day, east of Greenwich: the UTC instant is negative.
    EXPECT_LT(engine::toBinary(DateTime::local(1, 1, 1, 0, 30, 0, 60)), 0);
}

TEST_F(ClockTest, BinaryDatesRoundTripAndReadBackAsTheSameInstant) {
    const DateTime values[] = {
        DateTime::utc(2024, 3, 10, 0, 0, 15).addTicks(1234567),
        DateTime::local(2024, 3, 10, 0, 0, 15, 60).addTicks(7654321),
        DateTime::local(1999, 12, 31, 23, 59, 59, -480),
        DateTime::local(1, 1, 1, 0, 30, 0, 60),
        {engine::MaxTicks, DateKind::Unspecified, 0},
        {0, DateKind::Utc, 0},
    };
    for (const DateTime& value : values) {
        SCOPED_TRACE(value.isoDate());
        // The offset is not part of the saved number, so the clock must have the writer's offset
        // for the result to equal the original in every field.
        Clock::setUtcOffsetMinutes(value.utcOffsetMinutes);
        EXPECT_EQ(engine::fromBinary(engine::toBinary(value)), value);
    }

    // 00:00:15 at +60 minutes is 23:00:15 UTC on 9 March, which reads as 18:00:15 on that day at
    // -300.
    const DateTime writtenInParis = DateTime::local(2024, 3, 10, 0, 0, 15, 60);
    Clock::setUtcOffsetMinutes(-300);
    const auto readInNewYork = engine::fromBinary(engine::toBinary(writtenInParis));
    ASSERT_TRUE(readInNewYork);
    EXPECT_EQ(readInNewYork->utcTicks(), writtenInParis.utcTicks());
    EXPECT_EQ(readInNewYork->hour(), 18);
    EXPECT_EQ(readInNewYork->isoDate(), "2024-03-09");
}

TEST_F(ClockTest, BinaryValuesNamingNoDateReadAsNothing) {
    // The first two have no kind bits and ticks beyond MaxTicks. The last two have the local bit
    // set over a tick field that is also out of range.
    for (std::int64_t damaged : {std::int64_t{0x3FFF'FFFF'FFFF'FFFF}, engine::MaxTicks + 1,
                                 static_cast<std::int64_t>(0xBFFF'0000'0000'0000),
                                 static_cast<std::int64_t>(0x8000'0000'0000'0000 | (engine::MaxTicks + 1))}) {
        SCOPED_TRACE(damaged);
        Clock::setUtcOffsetMinutes(0);
        EXPECT_FALSE(engine::fromBinary(damaged));
    }
}

TEST_F(ClockTest, DayCountsFromAStampTurnAtLocalMidnightAndGoNegativeWhenTheClockIsSetBack) {
    Clock::setUtcOffsetMinutes(120);
    // The clock accepts a local value and uses the instant it names, here 07:41:15 UTC. The stamp
    // then becomes 00:00:15 local time on 10 March.
    Clock::setFixedUtc(DateTime::local(2024, 3, 10, 9, 41, 15, 120));
    const std::int64_t stamp = engine::toBinary(todayAtMidnightKeepingSeconds());

    struct Case {
        DateTime nowLocal;
        std::int64_t days;
    };
    const Case cases[] = {
        {DateTime::local(2024, 3, 10, 23, 59, 59, 120), 0},
        {DateTime::local(2024, 3, 11, 0, 0, 14, 120), 0}, // a day less one second after the stamp
        {DateTime::local(2024, 3, 11, 0, 0, 15, 120), 1},
        {DateTime::local(2024, 4, 9, 12, 0, 0, 120), 30},
        {DateTime::local(2024, 3, 9, 12, 0, 0, 120), 0},  // set back less than a day: truncated to 0
        {DateTime::local(2024, 3, 7, 23, 0, 0, 120), -2}, // set back 2 days and an hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nowLocal.isoDate() + " " + std::to_string(c.nowLocal.hour()));
        Clock::setFixedUtc(c.nowLocal);
        const auto dayZero = engine::fromBinary(stamp);
        ASSERT_TRUE(dayZero);
        EXPECT_EQ(dayZero->hour(), 0);
        EXPECT_EQ(dayZero->second(), 15);
        // Days run from the stamp's 00:00:15, so the count turns 15 seconds after midnight. 9
        // April at noon is 30 days and almost 12 hours later, which truncates to 30.
        EXPECT_EQ(engine::wholeDaysBetween(*dayZero, Clock::nowLocal()), c.days);
    }
}

TEST_F(ClockTest, DayCountsStayWholeAcrossADaylightSavingChange) {
    useZone("CET-1CEST,M3.5.0,M10.5.0/3"); // Central Europe, spelled out so no zone files are needed
    // No fixed offset is set in this test, so the zone rules decide it for each instant.
    Clock::setFixedUtc(DateTime::local(2024, 3, 30, 0, 0, 20, 60)); // winter time, the day before the change
    const std::int64_t stamp = engine::toBinary(Clock::nowLocal());
    Clock::setFixedUtc(DateTime::local(2024, 4, 1, 0, 0, 30, 120)); // summer time, two nights later
    const auto dayZero = engine::fromBinary(stamp);
    ASSERT_TRUE(dayZero);
    EXPECT_EQ(dayZero->hour(), 0) << "read back with the offset of its own instant";
    // Only 47 hours and 10 seconds really pass between the two instants, because the change skips
    // an hour. The count uses local wall-clock time, where it is 48 hours and 10 seconds, and so
    // gives 2.
    EXPECT_EQ(engine::wholeDaysBetween(*dayZero, Clock::nowLocal()), 2);
}
