/*
 * Runs the services in a test by hand: time moves only when the test calls frame() or seconds().
 * SetUp() writes the settings, pins the clock and empties the preferences before launch() builds
 * the application and installs the simulators. A test may call launch() again to play a second
 * run; the SDK pointers are then replaced, and references into the earlier run must not be used
 * any more. TearDown() undoes the clock and logging changes, which are global and would reach
 * later tests.
 */
#pragma once
// A run of the game's outside services on the fixed-frame clock: simulated SDKs that answer only
// when the test says (manual), fresh preferences, a fixed clock and the ad settings.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAppEvents.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedRemoteConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct MonetisationFixture : ::testing::Test {
    static constexpr double dt = 1.0 / 64.0; // exact in binary: seconds add up exactly

    // Optional, so that a test can end the application and start another within one fixture.
    std::optional<engine::Application> app;
    engine::SimulatedAdMediation* ads = nullptr;
    engine::SimulatedAppEvents* appEvents = nullptr;
    engine::SimulatedAttribution* attribution = nullptr;
    engine::SimulatedRemoteConfig* remoteConfig = nullptr;

    void SetUp() override {
        auto& settings = engine::Settings::global();
        settings.set("ads.sdkKey", "test-sdk-key");
        settings.set("ads.android.banner", "android-banner");
        settings.set("ads.android.interstitial", "android-inter");
        settings.set("ads.android.rewarded", "android-rewarded");
        settings.set("ads.ios.banner", "ios-banner");
        settings.set("ads.ios.interstitial", "ios-inter");
        settings.set("ads.ios.rewarded", "ios-rewarded");
        settings.set("attribution.devKey", "TestDevKey000000000000");
        settings.set("reporting.accessServer", "");
        engine::Clock::setFixedUtc(engine::DateTime::utc(2024, 1, 31, 10, 0, 0));
        // Local time is one hour ahead of UTC, so the run starts at 11:00 local time.
        engine::Clock::setUtcOffsetMinutes(60);
        engine::Prefs::use(nullptr);
        launch();
    }
    void TearDown() override {
        // The application goes first, while the fixed clock is still in place.
        app.reset();
        engine::Clock::useSystem();
        engine::Log::setEnabled(true);
    }

    // A new run over the same preferences, with new simulated SDKs.
    void launch() {
        app.reset();
        app.emplace();
        ads = &engine::SimulatedAdMediation::install({.manual = true});
        appEvents = &engine::SimulatedAppEvents::install({.manual = true});
        attribution = &engine::SimulatedAttribution::install();
        remoteConfig = &engine::SimulatedRemoteConfig::install({.manual = true});
    }

    void frame() { app->frame(dt); }
    void seconds(double s) {
        // Rounds to the nearest whole frame: seconds(1.5) runs 96 frames and seconds(1.5 - dt)
        // runs 95.
        for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) frame();
    }
    double now() const { return engine::Time::realtimeSinceStartup(); }

    std::vector<std::string> eventNames() const { return appEvents->journal().eventNames(); }
    // Needs at least one recorded event; back() does not check for an empty list.
    const nlohmann::json& lastEvent() const { return appEvents->journal().records().back(); }
};
