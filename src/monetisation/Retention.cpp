#include "monetisation/Retention.h"

#include "engine/core/Log.h"
#include "engine/platform/BinaryDate.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

// A wall-clock time with the zone's offset in force at that time (not the offset of now, which
// differs on the day the clocks change), so its stored instant reads back as the same time.
engine::DateTime atWallClock(std::int64_t wallTicks, int offsetGuess) {
    int offset = offsetGuess;
    for (int i = 0; i < 2; ++i) {
        const engine::DateTime instant{wallTicks - std::int64_t{offset} * engine::TicksPerMinute, engine::DateKind::Utc, 0};
        offset = engine::Clock::toLocal(instant).utcOffsetMinutes;
    }
    return {wallTicks, engine::DateKind::Local, offset};
}

std::optional<engine::DateTime> readStamp() {
    const std::string text = engine::Prefs::getString(Retention::stampKey);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return engine::fromBinary(binary);
}

void storeStamp(const engine::DateTime& stamp) {
    engine::Prefs::setString(Retention::stampKey, std::to_string(engine::toBinary(stamp)));
}

} // namespace

Retention::Retention() {
    StampDayZero();
    UpdateDay();
}

int Retention::day() {
    if (_day < 0) UpdateDay();
    return _day;
}

void Retention::StampDayZero() {
    if (!engine::Prefs::hasKey(stampKey)) storeStamp(GetToday(0));
}

void Retention::UpdateDay() {
    std::optional<engine::DateTime> stamp = readStamp();
    if (!stamp) {
        engine::Log::warning("retentionStamp is damaged: day zero starts again today");
        storeStamp(GetToday(0));
        stamp = readStamp();
    }
    _day = stamp ? static_cast<int>(engine::wholeDaysBetween(*stamp, engine::Clock::nowLocal())) : 0;
}

engine::DateTime Retention::GetToday(int hour) const {
    // On the hour exactly: a stamp that kept the seconds of the first launch would count the
    // next day only some seconds after midnight.
    const engine::DateTime now = engine::Clock::nowLocal();
    return atWallClock(now.date().ticks + hour * engine::TicksPerHour, now.utcOffsetMinutes);
}
