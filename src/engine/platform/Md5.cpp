#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <cstdlib>

namespace engine {

std::string md5Hex(std::string_view utf8) {
    std::array<unsigned char, 16> digest{};
    unsigned int size = 0;
    // Fails only without the default provider, a broken install rather than bad input.
    if (EVP_Digest(utf8.data(), utf8.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size())
        std::abort();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (unsigned char byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0f];
    }
    return hex;
}

} // namespace engine
