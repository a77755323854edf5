/*
 * Escapes names and values byte by byte, then joins them, so an '&' or '=' inside a field cannot
 * be taken for a separator.
 */
#include "engine/platform/FormEncoding.h"

namespace engine {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string urlEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Unsigned, so bytes from 0x80 up index kDigits correctly: "é" in UTF-8 becomes "%C3%A9".
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kDigits[c >> 4];
            encoded += kDigits[c & 0x0f];
        }
    }
    return encoded;
}

std::string formEncode(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // An empty body means the first pair, because even an empty name and value add "=".
        if (!body.empty()) body += '&';
        body += urlEncode(name);
        body += '=';
        body += urlEncode(value);
    }
    return body;
}

} // namespace engine
