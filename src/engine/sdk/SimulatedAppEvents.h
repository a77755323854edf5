#pragma once
// SimulatedAppEvents — the desktop stand-in for the app-events SDK.
//
// Initialisation completes after a delay in real time (or fails, when told to); from then on
// the app activation and every event are appended to a JSON-lines file, one object per line:
//   {"time":"2024-01-31T10:15:00Z","event":"try","parameters":{"stage":0,"stageNumber":3}}
//   {"time":"...","event":"fb_mobile_activate_app"}
// ("valueToSum" is added when given). The deferred app link answers after a delay with the
// configured target address (none by default). Tests make one with `manual = true` and say
// when initialisation completes and what the link request answers.
#include "engine/sdk/AppEvents.h"
#include "engine/sdk/EventJournal.h"
#include "engine/sdk/SimulationTimers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct SimulatedAppEventsOptions {
    std::filesystem::path logFile;   // empty: events are kept in memory only
    double initDelay = 0.5;          // seconds from initialize to its completion
    bool initFails = false;          // initialisation completes without the SDK being initialised
    std::string deferredAppLink;     // the link the install came through; empty: none
    double appLinkDelay = 1.0;       // seconds from the request to its answer
    bool manual = false;             // nothing answers by itself (tests)
};

class SimulatedAppEvents final : public AppEvents {
public:
    explicit SimulatedAppEvents(SimulatedAppEventsOptions options = {});

    // Installs a new simulation as the process's SDK and returns it.
    static SimulatedAppEvents& install(SimulatedAppEventsOptions options = {});

    // ---- AppEvents ----
    void initialize(InitComplete onComplete) override;
    bool isInitialized() const override { return initialized_; }
    void activateApp() override;
    void logAppEvent(std::string_view name, std::optional<float> valueToSum, const EventParams& parameters) override;
    void fetchDeferredAppLink(AppLinkCallback callback) override;

    // ---- what happens (tests) ----
    // Completes a pending initialisation now, initialised or not.
    void completeInitialization(bool succeeded = true);
    // Answers every pending app link request now.
    void answerAppLinks(const AppLinkResult& result);

    // ---- what was recorded ----
    const EventJournal& journal() const { return journal_; }
    int pendingAppLinkRequests() const { return static_cast<int>(appLinkRequests_.size()); }
    bool initializeRequested() const { return initializeRequested_; }

private:
    SimulatedAppEventsOptions options_;
    SimulationTimers timers_;
    EventJournal journal_;
    std::vector<InitComplete> initCallbacks_;
    std::vector<AppLinkCallback> appLinkRequests_;
    bool initializeRequested_ = false;
    bool initializeCompleted_ = false;
    bool initialized_ = false;
};

} // namespace engine
