#pragma once
// DateTime — a date and time of day on the proleptic Gregorian calendar, in ticks of 100 ns
// counted from 0001-01-01 00:00:00.
//
// A value is UTC or local. A local value is the device's wall clock at some instant and keeps the
// zone's offset at that instant, so it still knows its UTC instant. Ticks count on the value's own
// clock: two local values subtract as wall-clock time, so midnight to midnight is a whole number
// of days even across a daylight-saving change. Get the current time from Clock.
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// Kind numbers are those of the binary date layout (see BinaryDate.h).
enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
// 9999-12-31 23:59:59.9999999, the last representable moment.
inline constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
// 1970-01-01 00:00:00, where Unix time starts.
inline constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

struct DateTime {
    std::int64_t ticks = 0;
    DateKind kind = DateKind::Utc;
    int utcOffsetMinutes = 0; // local values: how far the wall clock was ahead of UTC; else 0

    // From calendar fields (month 1..12, day 1..31, hour 0..23, ...); fields are not range-checked.
    static DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime local(int year, int month, int day, int hour, int minute, int second, int utcOffsetMinutes);

    int year() const;
    int month() const;     // 1..12
    int day() const;       // 1..31
    int dayOfYear() const; // 1..366
    int hour() const;
    int minute() const;
    int second() const;
    std::int64_t ticksIntoSecond() const; // the fraction of the second, 0..9'999'999

    // The same value with `delta` ticks added; kind and offset are kept.
    DateTime addTicks(std::int64_t delta) const;
    // The same day at 00:00:00 on this value's clock; compare dates with `a.date() == b.date()`.
    DateTime date() const;
    // The instant in UTC ticks (a local value less its offset).
    std::int64_t utcTicks() const { return ticks - std::int64_t{utcOffsetMinutes} * TicksPerMinute; }
    // Whole seconds since 1970-01-01 00:00:00 UTC, rounded down.
    std::int64_t unixSeconds() const;
    // "2024-01-31": a fixed rendering of the date on this value's clock.
    std::string isoDate() const;

    // Orders by ticks first: meaningful between values of one kind.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Whole days from `from` to `to`, truncated toward zero, on the values' own clocks (so negative
// when `to` is more than a day earlier). For calendar days: wholeDaysBetween(a.date(), b.date()).
std::int64_t wholeDaysBetween(const DateTime& from, const DateTime& to);

} // namespace engine
