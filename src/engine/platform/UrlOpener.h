#pragma once
// UrlOpener — hands web addresses to the system (the browser, or the app that claims the site).
//
//   engine::UrlOpener::open(settings.getString("social.youtube"), "LinkToSocial");
//
// Only absolute http and https addresses with a host are ever passed on: an address comes from
// a settings file or a data file, and a `file:`, `javascript:` or custom-scheme text there would
// otherwise run whatever the system binds to it. A refused address is one log line and false.
// The handler is the platform's: the window module supplies the desktop's; with none installed
// (headless runs, tests) an accepted address is logged and not opened.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>; // true when the system took it

    // Whether `url` is an absolute http(s) address with a host and no blank or control character.
    static bool isWebAddress(std::string_view url);
    // Opens `url` when it is a web address; `requester` names the caller in the log line.
    static bool open(std::string_view url, std::string_view requester);

    // Replaces the handler (empty: none).
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};

} // namespace engine
