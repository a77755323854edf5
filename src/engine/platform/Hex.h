#pragma once
// Bytes as lower-case hexadecimal text, two digits a byte, for digests and ids.
#include <cstddef>
#include <string>

namespace engine {

inline std::string toHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

} // namespace engine
