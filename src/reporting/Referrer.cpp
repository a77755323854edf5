/*
 * Searches for the installation's source unless one is already stored, then reports ready whatever
 * the outcome. The search polls the app-events SDK, fires the link request without waiting for its
 * answer and returns; the answer is stored on its own later.
 */
#include "reporting/Referrer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefs.h"
#include "engine/routine/ComponentRoutines.h"

namespace Brisklane {

std::optional<Brisklane::Network> Referrer::Network() const {
    if (!engine::Prefs::hasKey(referrer)) return std::nullopt;
    return static_cast<Brisklane::Network>(engine::Prefs::getInt(referrer));
}

void Referrer::Network(std::optional<Brisklane::Network> network) {
    if (network) engine::Prefs::setInt(referrer, static_cast<int>(*network));
}

void Referrer::start() {
    if (AlreadyHasReferrer()) {
        engine::Log::debug("No refer");
        CompleteFind();
        return;
    }
    engine::Log::debug("find refer");
    engine::startRoutine(*this, FindRefer());
}

void Referrer::CompleteFind() {
    isReferrerReady = true;
    onReferrerReady.invoke();
}

engine::Routine Referrer::FindRefer() {
    // Returns both after the link was requested and after the wait ran out, so readiness never
    // depends on the SDK.
    co_await FindFacebookRefer();
    CompleteFind();
}

engine::Routine Referrer::FindFacebookRefer() {
    float countdown = findReferTimeOut;
    engine::Log::debug("[ Invoke ] Referrer.FindFacebookRefer");
    for (;;) {
        engine::AppEvents& appEvents = engine::AppEvents::instance();
        if (appEvents.isInitialized()) {
            // The answer may come after this component is gone (or after the record was sent).
            engine::Ref<Referrer> self(this);
            appEvents.fetchDeferredAppLink([self](const engine::AppLinkResult& result) {
                if (self) self->FetchAppLinkCallback(result);
            });
            co_return;
        }
        countdown -= 1.0f;
        // From 30, the 31st failed check reaches -1 and gives up, after 30 waits.
        if (countdown < 0.0f) co_return;
        co_await engine::waitRealSeconds(1.0);
    }
}

void Referrer::FetchAppLinkCallback(const engine::AppLinkResult& result) {
    // With no address nothing is stored, so the next launch searches again.
    if (result.targetUrl.empty()) return;
    Network(Brisklane::Network::Facebook);
    ReferrerContent = result.targetUrl;
}

} // namespace Brisklane
