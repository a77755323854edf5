#pragma once
// Referrer — where the installation came from: once per installation it waits for the
// app-events SDK and asks it for the deferred deep link; a link with a target address stores
// `Facebook` as the network.
//
// Ready (and `onReferrerReady` raised) at the first frame when a network is stored already, or
// once the link has been asked for or the wait given up (30 one-second tries); the answer may
// come after that and still counts.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/routine/Routine.h"
#include "engine/sdk/AppEvents.h"
#include "reporting/Network.h"

#include <optional>
#include <string>

namespace Brisklane {

class Referrer : public engine::Component {
public:
    bool isReferrerReady = false;
    engine::EventHook<> onReferrerReady;
    // Target address of the deep link received in this run; never saved.
    std::optional<std::string> ReferrerContent;
    static constexpr const char* referrer = "PREF_REFERRER";
    float findReferTimeOut = 30.0f;

    bool IsReferrerReady() const { return isReferrerReady; }
    // The stored network, if any. Setting a value stores it; setting none changes nothing.
    std::optional<Brisklane::Network> Network() const;
    void Network(std::optional<Brisklane::Network> network);
    bool AlreadyHasReferrer() const { return Network().has_value(); }

    void CompleteFind();
    engine::Routine FindRefer();
    engine::Routine FindFacebookRefer();
    // Completion of the deferred app link request.
    void FetchAppLinkCallback(const engine::AppLinkResult& result);

protected:
    void start() override;
};

} // namespace Brisklane
