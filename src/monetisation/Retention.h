#pragma once
// Retention — whole days since the installation's first launch, on the device's wall clock.
//
// The first launch stores day zero as "retentionStamp": today at 00:00 local time, in the
// binary date layout (decimal text of a signed 64-bit number; local, so negative). The count
// is worked out when the tracker is made and is not advanced by a run that passes midnight. A
// clock set back before the stamp gives a negative count, which `day` works out afresh on
// every read.
#include "engine/platform/DateTime.h"

class Retention {
public:
    static constexpr const char* stampKey = "retentionStamp";

    Retention();

    int day();
    // Stores day zero unless it is stored already.
    void StampDayZero();
    void UpdateDay();
    // Today at `hour`:00:00 local time.
    engine::DateTime GetToday(int hour) const;

private:
    int _day = -1;
};
