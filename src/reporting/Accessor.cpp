#include "reporting/Accessor.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/routine/ComponentRoutines.h"
#include "reporting/Identifier.h"
#include "reporting/Referrer.h"

#include <memory>
#include <optional>

namespace Brisklane {
namespace {

// Any fixed rendering of the UTC calendar date serves: it is only compared with itself.
std::string todayUtc() { return engine::Clock::nowUtc().isoDate(); }

// A 2xx or a 3xx answer took the record: a server that redirects after a post (303 See Other)
// has it. The redirect is not followed: following it would carry the device's ids to an address
// nobody checked, and counting it as a failure would post the record eleven times a launch.
bool delivered(const engine::HttpResult& result) { return result.ok() && result.status >= 200 && result.status < 400; }

std::string accessUrl(std::string base) {
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + Accessor::accessPath;
}

} // namespace

void Accessor::awake() { url = accessUrl(engine::Settings::global().getString("reporting.accessServer")); }

std::string Accessor::CountryCode() const { return engine::DeviceIdentity::regionCode(); }

void Accessor::Access() {
    if (!DidAccessToday()) CreateFormAndPost();
}

bool Accessor::DidAccessToday() {
    const std::string last = engine::Prefs::getString(lastAccess, "new");
    isInstall = last == "new";
    return todayUtc() == last;
}

void Accessor::CreateFormAndPost() {
    if (url.empty()) {
        engine::Log::warning("reporting.accessServer is not set: no access record is posted");
        return;
    }
    // The record identifies the device: it never travels in the clear.
    if (!engine::isSecureOrLoopback(url)) {
        engine::Log::error("reporting.accessServer is not an https address: no access record is posted");
        return;
    }
    const auto* identifier = getComponent<Identifier>();
    const auto* referrer = getComponent<Referrer>();
    if (!identifier || !referrer) {
        engine::Log::error("Accessor needs the Identifier and Referrer of its object: no access record is posted");
        return;
    }

    engine::FormFields form;
    form.emplace_back("cc", CountryCode());
    form.emplace_back("platform", Platform());
    form.emplace_back("package_name", engine::DeviceIdentity::packageIdentifier());
    form.emplace_back("cuid", identifier->CustomUser());
    form.emplace_back("idfv", identifier->ForVendor());
    form.emplace_back("access_type", isInstall ? "install" : "access");
    if (identifier->TrackingEnabled()) form.emplace_back("idfa", identifier->ForAdvertising());
    if (referrer->Network() == Network::Facebook) {
        form.emplace_back("network", lowerCaseName(Network::Facebook));
        // On the days after the link came, the network is stored but its text is not kept:
        // the field is sent empty so the record keeps one shape.
        form.emplace_back("deeplink_content", referrer->ReferrerContent.value_or(""));
    }
    engine::startRoutine(*this, PostAccess(std::move(form), retryCount));
}

engine::Routine Accessor::PostAccess(engine::FormFields form, int retryCount) {
    auto result = std::make_shared<std::optional<engine::HttpResult>>();
    _client.postForm(url, form, [result](const engine::HttpResult& r) { *result = r; });
    // A named wait, not a lambda temporary inside the co_await: g++ 12 destroys such a temporary
    // twice, which here released `result` once too often and freed it under the routine.
    auto answered = engine::waitUntil([result] { return result->has_value(); });
    co_await answered;
    if (!delivered(**result)) {
        if (retryCount > 0) {
            co_await engine::waitRealSeconds(1.0);
            co_await PostAccess(std::move(form), retryCount - 1);
        }
        co_return;
    }
    engine::Prefs::setString(lastAccess, todayUtc());
}

} // namespace Brisklane
