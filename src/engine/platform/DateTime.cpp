/*
 * Splits a tick count into a day number and a time within that day, and joins them again.
 * std::chrono does the calendar arithmetic, on day numbers shifted to count from 1970. Nothing is
 * cached: each field is worked out from ticks when asked for. Fields read the value's own clock,
 * while unixSeconds() goes through its UTC instant.
 */
#include "engine/platform/DateTime.h"

#include <fmt/format.h>

#include <chrono>

namespace engine {
namespace {

using namespace std::chrono;

// Floor division, so times of day stay positive for ticks before the epoch of the calendar.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr std::int64_t kEpochDays = UnixEpochTicks / TicksPerDay;

// A day past the month's end runs on into the next month, so 30 February 2023 becomes 2 March. A
// month outside 1..12 gives an unspecified day.
std::int64_t ticksOfDate(int y, int m, int d) {
    const sys_days days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    return (days.time_since_epoch().count() + kEpochDays) * TicksPerDay;
}

year_month_day calendarDate(std::int64_t ticks) {
    return year_month_day{sys_days{days{floorDiv(ticks, TicksPerDay) - kEpochDays}}};
}

// Never negative: tick -1 belongs to day -1 and gives 863'999'999'999, the last tick of that day.
std::int64_t ticksIntoDay(std::int64_t ticks) { return ticks - floorDiv(ticks, TicksPerDay) * TicksPerDay; }

std::int64_t timeOfDay(int hour, int minute, int second) {
    return hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond;
}

} // namespace

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second) {
    return {ticksOfDate(year, month, day) + timeOfDay(hour, minute, second), DateKind::Utc, 0};
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int utcOffsetMinutes) {
    return {ticksOfDate(year, month, day) + timeOfDay(hour, minute, second), DateKind::Local, utcOffsetMinutes};
}

int DateTime::year() const { return static_cast<int>(calendarDate(ticks).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(calendarDate(ticks).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(calendarDate(ticks).day())); }

int DateTime::dayOfYear() const {
    const std::int64_t startOfYear = ticksOfDate(year(), 1, 1);
    // Both sides are midnights, so the division is exact; 1 February is 31 days in and gives 32.
    return static_cast<int>((date().ticks - startOfYear) / TicksPerDay) + 1;
}

int DateTime::hour() const { return static_cast<int>(ticksIntoDay(ticks) / TicksPerHour); }
int DateTime::minute() const { return static_cast<int>(ticksIntoDay(ticks) % TicksPerHour / TicksPerMinute); }
int DateTime::second() const { return static_cast<int>(ticksIntoDay(ticks) % TicksPerMinute / TicksPerSecond); }
std::int64_t DateTime::ticksIntoSecond() const { return ticksIntoDay(ticks) % TicksPerSecond; }

// The offset is copied, not looked up again; pass the result to Clock::toLocal() for the wall
// clock in force at the new instant.
DateTime DateTime::addTicks(std::int64_t delta) const { return {ticks + delta, kind, utcOffsetMinutes}; }

DateTime DateTime::date() const { return {ticks - ticksIntoDay(ticks), kind, utcOffsetMinutes}; }

// Floors rather than truncates: one tick before 1970 is second -1, not 0.
std::int64_t DateTime::unixSeconds() const { return floorDiv(utcTicks() - UnixEpochTicks, TicksPerSecond); }

std::string DateTime::isoDate() const {
    const year_month_day ymd = calendarDate(ticks);
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()));
}

std::int64_t wholeDaysBetween(const DateTime& from, const DateTime& to) { return (to.ticks - from.ticks) / TicksPerDay; }

} // namespace engine
