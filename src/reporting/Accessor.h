#pragma once
// Accessor — the daily access record: at most one successful post per UTC day to the
// publisher's access server, retried up to ten times one second apart. A 2xx or 3xx answer
// counts as done (a redirect is never followed); a network error or an error status is a failure.
//
// The record carries the device's ids, so it goes only to an https address (or, for tests, a
// loopback one) and neither it nor the ids are ever written to the log. With no server set
// (`reporting.accessServer` empty) nothing is posted, and the log says so once.
//
// Fields, in this order: cc, platform, package_name, cuid, idfv, access_type ("install" until a
// post has succeeded once on this installation, then "access"), idfa (only while tracking is
// allowed), network and deeplink_content (only with a stored network).
#include "engine/core/Component.h"
#include "engine/platform/HttpClient.h"
#include "engine/routine/Routine.h"

#include <string>

namespace Brisklane {

class Accessor : public engine::Component {
public:
    // Where the record goes below the server's base address.
    static constexpr const char* accessPath = "/client/access";

    int retryCount = 10;
    std::string url;   // base address (setting "reporting.accessServer") + accessPath; empty: none
    static constexpr const char* lastAccess = "PREF_LAST_ACCESS_DATE";
    bool isInstall = false;

    std::string CountryCode() const;
    std::string Platform() const { return "android"; }

    // Posts today's record unless one already went through today.
    void Access();
    // Whether today's record went through; also sets isInstall.
    bool DidAccessToday();
    void CreateFormAndPost();
    engine::Routine PostAccess(engine::FormFields form, int retryCount);

    // The transfers of the record (tests wait on it; the component moves it on every frame).
    engine::HttpClient& client() { return _client; }

protected:
    void awake() override;
    void update() override { _client.poll(); }

private:
    engine::HttpClient _client;
};

} // namespace Brisklane
