#pragma once
// Clock — the current date and time, in UTC and on the device's wall clock.
//
// Both the time and the zone can be fixed for tests and scripted runs, separately: a fixed time
// stands still until set again; a fixed offset replaces the system's zone (and its daylight-saving
// rules) with one constant offset. The system's zone comes from the C library (TZ, /etc/localtime).
// Main thread only.
#include "engine/platform/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime nowUtc();
    static DateTime nowLocal() { return toLocal(nowUtc()); }
    // The wall-clock time of the zone in force at the instant `value` names (of any kind).
    static DateTime toLocal(const DateTime& value);

    // The time stands still at `utc` (its UTC instant is taken, whatever its kind).
    static void setFixedUtc(const DateTime& utc);
    // Local time is UTC plus `minutes`, in place of the system's zone.
    static void setUtcOffsetMinutes(int minutes);
    // Back to the system's time and zone.
    static void useSystem();
};

} // namespace engine
