#include "engine/platform/BinaryDate.h"

#include "engine/platform/Clock.h"

namespace engine {
namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::uint64_t kUtcBit = 0x4000'0000'0000'0000;
constexpr std::uint64_t kLocalBit = 0x8000'0000'0000'0000;
// One past the largest tick count the 62 bits hold; negative local instants wrap below it.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;

std::optional<DateTime> inRange(const DateTime& value) {
    if (value.ticks < 0 || value.ticks > MaxTicks) return std::nullopt;
    return value;
}

} // namespace

std::int64_t toBinary(const DateTime& value) {
    switch (value.kind) {
    case DateKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(value.ticks) | kUtcBit);
    case DateKind::Unspecified: return value.ticks;
    case DateKind::Local: break;
    }
    std::int64_t utc = value.utcTicks();
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalBit);
}

std::optional<DateTime> fromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (!(bits & kLocalBit)) return inRange({ticks, (bits & kUtcBit) ? DateKind::Utc : DateKind::Unspecified, 0});

    // A UTC instant within a day before 0001-01-01 was wrapped to the top of the range.
    if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
    DateTime local = Clock::toLocal({ticks, DateKind::Utc, 0});
    // Such an instant still reads as its time of day on 0001-01-01 rather than failing.
    if (local.ticks < 0) local.ticks += TicksPerDay;
    return inRange(local);
}

} // namespace engine
