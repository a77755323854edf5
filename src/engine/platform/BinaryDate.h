#pragma once
// The signed 64-bit binary date of some saved values (the layout of .NET's DateTime.ToBinary).
//
//   bits 62..63  kind: 0 unspecified, 1 UTC, 2 local
//   bits  0..61  ticks (100 ns since 0001-01-01 00:00:00)
//
// UTC and unspecified values store their own ticks. A local value stores the ticks of its UTC
// instant (a negative one wrapped into the 62 bits), so it reads back as that instant on the wall
// clock of whatever zone the device is in then. With its top bit set, a local value is negative.
#include "engine/platform/DateTime.h"

#include <cstdint>
#include <optional>

namespace engine {

std::int64_t toBinary(const DateTime& value);
// The date a binary value names; a local one in the zone now in force (Clock::toLocal). Nothing
// when the value names no date from 0001-01-01 to 9999-12-31 (a damaged saved value).
std::optional<DateTime> fromBinary(std::int64_t binary);

} // namespace engine
