// The saved keys, letter for letter: saved progress is found only under these exact strings, so
// a typo in a constant would start every player over.
#include "core/PrefKey.h"
#include "monetisation/Retention.h"
#include "reporting/Accessor.h"
#include "reporting/Identifier.h"
#include "reporting/Referrer.h"
#include "screens/OrderTutorial.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(PrefKey, EverySavedKeyHasItsExactText) {
    struct Case { std::string_view constant; std::string_view text; };
    const Case cases[] = {
        {PrefKey::sound, "DDOOONNWWBO"},
        {PrefKey::vibration, "VVIOSRIONS"},
        {PrefKey::coinAmt, "SIRDIESALOT"},
        {PrefKey::stickIndex, "GNOMECORE"},
        {PrefKey::filled, "PICK_ME_UP"},
        {PrefKey::barrelIndex, "MTARIOZ"},
        {PrefKey::stage, "IMYMEMINE"},
        {OrderTutorial::SAVED_KEY, "ORDER"},
        {Retention::stampKey, "retentionStamp"},
        {Brisklane::Accessor::lastAccess, "PREF_LAST_ACCESS_DATE"},
        {Brisklane::Identifier::Idcu, "PREF_IDCU"},
        {Brisklane::Identifier::trackingEnabled, "PREF_TRACKING_ENABLED"},
        {Brisklane::Referrer::referrer, "PREF_REFERRER"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.text);
}

} // namespace
