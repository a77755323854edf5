#pragma once
// Color — an RGBA colour of four floats, and ColorMap, a small colour-keyed map.
//
// Equality is exact, channel by channel: colours read from data files and copied around must
// find each other again as keys. Code that wants a tolerance compares explicitly.
//
// ColorMap keeps insertion order (iteration follows it, so "the first goal colour" is
// well-defined) and is a vector of pairs with a linear search: the maps the game keeps hold a
// handful of colours, where a hash map would cost more and lose the order.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Channel-wise linear blend; t is not clamped (overshooting easings pass t outside [0, 1]).
constexpr Color lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

template <typename V>
class ColorMap {
public:
    using value_type = std::pair<Color, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator find(const Color& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) return it;
        return entries_.end();
    }
    const_iterator find(const Color& key) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) return it;
        return entries_.end();
    }
    bool contains(const Color& key) const { return find(key) != entries_.end(); }

    // Adds the entry at the end unless the key is present; returns where the key is and whether
    // it was added (the present value is left untouched, as with std::map).
    std::pair<iterator, bool> insert(const Color& key, V value) {
        if (auto it = find(key); it != entries_.end()) return {it, false};
        entries_.emplace_back(key, std::move(value));
        return {entries_.end() - 1, true};
    }

    // The value for `key`, default-constructed and appended if missing.
    V& operator[](const Color& key) {
        if (auto it = find(key); it != entries_.end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // Removes the entry (keeping the order of the rest); returns whether there was one.
    bool erase(const Color& key) {
        auto it = find(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
};

} // namespace engine
