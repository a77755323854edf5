#pragma once
// InstalledService — the one process-wide instance behind an SDK interface. Internal to the sdk module.
//
// The service is made on first use (the desktop simulation with its defaults) unless one was
// installed. It is deliberately never destroyed at exit: its pending timers and the game's
// subscriptions to it may outlive the statics they would otherwise touch while shutting down.
// Installing a new one destroys the previous one at once.
#include <memory>
#include <utility>

namespace engine::detail {

template <typename Service, typename Default>
class InstalledService {
public:
    static Service& get() {
        if (!current()) current() = new Default();
        return *current();
    }
    static void install(std::unique_ptr<Service> service) {
        delete current();
        current() = service.release();
    }

private:
    static Service*& current() {
        static Service* service = nullptr;
        return service;
    }
};

// Makes a simulation from its options, installs it behind its interface and hands it back, so a
// test can drive it.
template <typename Interface, typename Simulation, typename Options>
Simulation& installSimulation(Options options) {
    auto simulation = std::make_unique<Simulation>(std::move(options));
    Simulation& installed = *simulation;
    Interface::install(std::move(simulation));
    return installed;
}

} // namespace engine::detail
