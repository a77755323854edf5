#pragma once
// Form bodies and query text: percent-encoding as RFC 3986 defines it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Name/value pairs, sent in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes "%XX" (upper-case hex), so a space is
// "%20" and UTF-8 text is encoded byte by byte.
std::string urlEncode(std::string_view text);

// An application/x-www-form-urlencoded body: "name=value" pairs, each side url-encoded, joined by '&'.
std::string formEncode(const FormFields& fields);

} // namespace engine
