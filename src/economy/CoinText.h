#pragma once
// CoinText — coin amounts as the counters write and read them: plain decimal digits, a minus
// sign for negative amounts, no grouping.
#include <optional>
#include <string>
#include <string_view>

namespace CoinText {

std::string format(int amount);
// A 32-bit integer with an optional sign and blanks around it; nothing for anything else
// (separators, decimals, out of range, empty).
std::optional<int> parse(std::string_view text);

} // namespace CoinText
