/*
 * Passes a web address to a replaceable system handler once its form has been checked. open checks
 * the address before it looks for a handler, so a bad one is refused even where nothing could open
 * it, and otherwise returns the handler's own answer.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// prefix must be given in lower case, as only text is folded. The size test comes first because
// equal reads prefix.size() characters from text.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

} // namespace

bool UrlOpener::isWebAddress(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    // The host ends at the first '/', '?' or '#', or at the end of the text when there is none. An
    // '@' therefore refuses "name@host" but is allowed later, as in "host/@name".
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string_view::npos) return false; // no user part to hide the host behind
    // Blanks and control characters split a command line or hide the real address from the reader.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool UrlOpener::open(std::string_view url, std::string_view requester) {
    if (!isWebAddress(url)) {
        Log::warning(std::string(requester) + ": refused to open an address that is not http or https");
        return false;
    }
    const std::string address(url);
    if (!handler()) {
        Log::debug(std::string(requester) + ": no system opener here; would open " + address);
        return false;
    }
    return handler()(address);
}

void UrlOpener::setHandler(Handler h) { handler() = std::move(h); }

UrlOpener::Handler& UrlOpener::handler() {
    static Handler h;
    return h;
}

} // namespace engine
