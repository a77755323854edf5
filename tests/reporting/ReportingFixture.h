#pragma once
// Launches of the publisher's reporting on a fixed clock: each launch is a new Application over
// the same preferences file, with a machine id, a locale and a simulated app-events SDK of the
// test's making (manual: the test says when it is initialised).
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Settings.h"
#include "support/TempDir.h"
#include "engine/sdk/SimulatedAppEvents.h"
#include "reporting/EveryDay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

struct ReportingFixture : ::testing::Test {
    static constexpr double dt = 1.0 / 64.0; // exact in binary: seconds add up exactly

    TempDir dir;
    std::optional<engine::Application> app;
    std::unique_ptr<engine::PrefsStore> store;
    engine::SimulatedAppEvents* appEvents = nullptr;

    void SetUp() override {
        engine::Log::setEnabled(true);
        writeFile(dir / "machine-id", "4c4c4544004b4d108052b4c04f4b4d32\n");
        engine::DeviceIdentity::setSources({{dir / "machine-id"}, dir.path(), [](const char* name) {
                                                return std::string(name) == "LANG" ? std::optional<std::string>("en_GB.UTF-8")
                                                                                   : std::nullopt;
                                            }});
        engine::Clock::setFixedUtc(engine::DateTime::utc(2024, 1, 31, 10, 0, 0));
        engine::Clock::setUtcOffsetMinutes(60);
        engine::Settings::global().set("reporting.accessServer", "");
    }
    void TearDown() override {
        app.reset();
        engine::Prefs::use(nullptr);
        store.reset();
        engine::Clock::useSystem();
        engine::Settings::global().set("reporting.accessServer", "");
    }

    // A new run of the game: prefs reopened, app events not yet initialised.
    void launch() {
        app.reset();
        engine::Prefs::use(nullptr);
        store = std::make_unique<engine::PrefsStore>(dir / "prefs.sqlite");
        engine::Prefs::use(store.get());
        app.emplace();
        appEvents = &engine::SimulatedAppEvents::install({.manual = true});
    }
    Brisklane::EveryDay& everyDay() { return Brisklane::EveryDay::Instance(); }

    // One frame, then the access record's transfers are carried to their end in frames that take
    // no time, so the frame clock says when each post was made.
    void frame() {
        app->frame(dt);
        auto* accessor = everyDay().accessor;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (accessor->client().pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            accessor->client().waitForActivity(std::chrono::milliseconds(20));
            app->frame(0.0);
        }
    }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) frame();
    }
};
