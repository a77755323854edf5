#include "engine/platform/Md5.h"

#include "engine/platform/Hex.h"

#include <openssl/evp.h>

#include <array>
#include <cstdlib>

namespace engine {

std::string md5Hex(std::string_view utf8) {
    std::array<unsigned char, 16> digest{};
    unsigned int size = 0;
    // Fails only without OpenSSL's default provider: a broken install, not bad input.
    if (EVP_Digest(utf8.data(), utf8.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size())
        std::abort();
    return toHex(digest.data(), digest.size());
}

} // namespace engine
