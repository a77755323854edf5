#pragma once
// EveryDay — the publisher's reporting singleton. On its persistent scene object it keeps the
// device identity, the install referrer and the daily access record, and starts the record
// once both identity and referrer are ready (once per run).
#include "reporting/Accessor.h"
#include "reporting/Identifier.h"
#include "reporting/Referrer.h"
#include "reporting/Singleton.h"

#include <string>

namespace Brisklane {

class EveryDay : public Singleton<EveryDay> {
public:
    Identifier* identifier = nullptr;
    Referrer* referrer = nullptr;
    Accessor* accessor = nullptr;

    // The custom user id, also given to the ad and attribution SDKs; brings the singleton into being.
    static std::string CustomUserID() { return Instance().identifier->CustomUser(); }

    void OnIdentifierReady() { TryToSetAccessReady(); }
    void OnReferrerReady() { TryToSetAccessReady(); }
    void TryToSetAccessReady() {
        if (IsReadyToAccess()) OnAccessReady();
    }
    bool IsReadyToAccess() const { return identifier->isIdentifierReady && referrer->isReferrerReady; }
    void OnAccessReady() { accessor->Access(); }

protected:
    void awake() override;
};

} // namespace Brisklane
