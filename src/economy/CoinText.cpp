/*
 * Writes amounts as plain text and reads them back strictly, so that text which is not wholly one
 * integer yields no value.
 */
#include "economy/CoinText.h"

#include <charconv>

namespace CoinText {

std::string format(int amount) { return std::to_string(amount); }

std::optional<int> parse(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a '-' but no '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects "1,000", where reading stops at the comma; 3000000000 fails with a
    // range error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace CoinText
