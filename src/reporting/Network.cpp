/*
 * Turns a network's number into its name through a table in enum order.
 */
#include "reporting/Network.h"

#include <array>

namespace Brisklane {

std::string lowerCaseName(Network network) {
    static constexpr std::array<const char*, 13> names = {
        "facebook", "engineads", "youappi",   "applovin", "mintegral", "vungle", "admob",
        "ironsource", "adcolony", "chartboost", "fyber",  "inmobi",    "tapjoy"};
    // Facebook (1) reads index 0; 0 and 14 give an empty string.
    const int index = static_cast<int>(network) - 1;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "";
}

} // namespace Brisklane
