#pragma once
// Identifier — who the device is, for the publisher's reporting: the custom user id (made once
// per installation), the device's own id, the advertising id and whether tracking is allowed.
//
// Ready once the advertising id request has answered (at its first frame on platforms without
// one); `onIdentifierReady` is raised then.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

#include <string>

namespace Brisklane {

class Identifier : public engine::Component {
public:
    bool isIdentifierReady = false;
    engine::EventHook<> onIdentifierReady;
    std::string forAdvertising;
    static constexpr const char* Idcu = "PREF_IDCU";
    static constexpr const char* trackingEnabled = "PREF_TRACKING_ENABLED";

    bool IsIdentifierReady() const { return isIdentifierReady; }
    // 32 lower-case hexadecimal digits, made on first use and then the same on every launch.
    std::string CustomUser() const;
    // The device's unique id as the platform reports it now.
    std::string ForVendor() const;
    const std::string& ForAdvertising() const { return forAdvertising; }
    // Whether ad tracking is allowed (stored; allowed until an answer said otherwise).
    bool TrackingEnabled() const;
    void TrackingEnabled(bool enabled);

    // MD5 of the UTF-8 text, as 32 lower-case hexadecimal digits.
    static std::string HashMd5(const std::string& strToEncrypt);

    // Completion of the platform's advertising id request; the error text is not read.
    void RequestAdvertisingIDCallback(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg);

protected:
    void start() override;
};

} // namespace Brisklane
