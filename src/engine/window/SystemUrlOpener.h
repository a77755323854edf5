#pragma once
// The desktop's address opener (the default browser, or the app registered for the site), for
// UrlOpener's handler. Checks nothing itself: install it behind UrlOpener, which lets only web
// addresses through.
#include <string>

namespace engine {

// True when the system accepted the address.
bool openUrlWithSystem(const std::string& url);

} // namespace engine
