/*
 * Answers identity questions from stored preferences and the platform, and runs the advertising id
 * request whose callback raises the ready event.
 */
#include "reporting/Identifier.h"

#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/Md5.h"
#include "engine/platform/Prefs.h"

namespace Brisklane {

std::string Identifier::CustomUser() const {
    // The time goes into the seed just once, when the key is missing; later calls return the
    // stored hash even if the device id has changed.
    if (!engine::Prefs::hasKey(Idcu)) {
        const std::string seed = ForVendor() + std::to_string(engine::Clock::nowUtc().unixSeconds());
        engine::Prefs::setString(Idcu, HashMd5(seed));
    }
    return engine::Prefs::getString(Idcu);
}

std::string Identifier::ForVendor() const { return engine::DeviceIdentity::deviceUniqueId(); }

bool Identifier::TrackingEnabled() const { return engine::Prefs::getInt(trackingEnabled, 1) == 1; }

void Identifier::TrackingEnabled(bool enabled) { engine::Prefs::setInt(trackingEnabled, enabled ? 1 : 0); }

std::string Identifier::HashMd5(const std::string& strToEncrypt) { return engine::md5Hex(strToEncrypt); }

void Identifier::start() {
    // Desktops answer at once, inside the call; phones answer later on the main thread.
    engine::Ref<Identifier> self(this);
    engine::DeviceIdentity::requestAdvertisingId(
        [self](const std::string& id, bool tracking, const std::string& error) {
            if (self) self->RequestAdvertisingIDCallback(id, tracking, error);
        });
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId, bool trackingEnabled,
                                              const std::string& /*errorMsg*/) {
    forAdvertising = advertisingId;
    TrackingEnabled(trackingEnabled);
    // The id, the stored tracking choice and this flag are set before the event, because
    // EveryDay's listener tests the flag from inside invoke().
    isIdentifierReady = true;
    onIdentifierReady.invoke();
}

} // namespace Brisklane
