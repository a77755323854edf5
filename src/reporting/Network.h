#pragma once
// Network — the ad network an installation came from, stored by its number (there is no 0).
#include <string>

namespace Brisklane {

enum class Network {
    Facebook = 1,
    EngineAds = 2,
    YouAppi = 3,
    AppLovin = 4,
    Mintegral = 5,
    Vungle = 6,
    Admob = 7,
    IronSource = 8,
    AdColony = 9,
    Chartboost = 10,
    Fyber = 11,
    InMobi = 12,
    Tapjoy = 13,
};

// The lower-case name the access server knows it by ("facebook"); empty for a number that
// names no network.
std::string lowerCaseName(Network network);

} // namespace Brisklane
