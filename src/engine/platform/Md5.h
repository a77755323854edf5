#pragma once
// MD5 of text, for ids that a peer expects in that form. Not for anything that must resist attack.
#include <string>
#include <string_view>

namespace engine {

// The RFC 1321 digest of the bytes of `utf8`, as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view utf8);

} // namespace engine
