/*
 * Answers from two optional overrides, falling back to the system clock and the C library's zone.
 * nowUtc() consults one and toLocal() the other, so either can be pinned alone.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {

std::optional<std::int64_t> g_fixedUtcTicks;
std::optional<int> g_fixedOffsetMinutes;

// Asks for the offset at the given instant, not at present, so summer and winter dates each get
// their own. A failed lookup counts as UTC.
int systemOffsetMinutes(std::int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>(DateTime{utcTicks, DateKind::Utc, 0}.unixSeconds());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace

DateTime Clock::nowUtc() {
    if (g_fixedUtcTicks) return {*g_fixedUtcTicks, DateKind::Utc, 0};
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(sinceEpoch);
    return {UnixEpochTicks + ticks.count(), DateKind::Utc, 0};
}

DateTime Clock::toLocal(const DateTime& value) {
    const std::int64_t utc = value.utcTicks();
    const int offset = g_fixedOffsetMinutes ? *g_fixedOffsetMinutes : systemOffsetMinutes(utc);
    // The offset travels with the value so utcTicks() can undo it: at 120, ticks gain two hours
    // and utcTicks() takes them off again.
    return {utc + std::int64_t{offset} * TicksPerMinute, DateKind::Local, offset};
}

void Clock::setFixedUtc(const DateTime& utc) { g_fixedUtcTicks = utc.utcTicks(); }

void Clock::setUtcOffsetMinutes(int minutes) { g_fixedOffsetMinutes = minutes; }

void Clock::useSystem() {
    g_fixedUtcTicks.reset();
    g_fixedOffsetMinutes.reset();
}

} // namespace engine
