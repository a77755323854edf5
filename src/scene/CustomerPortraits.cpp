/*
 * Paints the customers' faces and a crown in code and hands them out as textures. A row of the
 * look table picks the head, hair, eyes, mouth, extra and colours; draw() turns it into a stack of
 * filled shapes, from the back hair to the extra, and trims the result to a circle. Shapes are
 * signed distance functions that a small canvas samples at each pixel centre, which gives smooth
 * edges at whatever size is asked for. The faces are registered as resources under their ids,
 * while the crown is made on request and shared for as long as somebody holds it.
 */
#include "scene/CustomerPortraits.h"

#include "engine/core/Color.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using engine::Color;

namespace {

enum class Head { Round, Oval, Broad };
// Long, Bun and Curls are drawn in two passes, behind and in front of the head; Short, Spikes and
// Bob come from hairFront() alone. A new style needs a case there, and one in hairBehind() if it
// shows past the head.
enum class Hair { None, Short, Long, Bun, Curls, Spikes, Bob };
enum class Eyes { Dots, Lashes, Happy };
enum class Mouth { Smile, Grin, Small };
enum class Extra { None, Glasses, Earrings, Beanie, Bow, Freckles };

// One customer's appearance. The id completes the resource name, so "maya" is registered as
// "customers/maya", and ids must be unique.
struct Look {
    const char* id;
    Head head;
    Color skin;
    Hair hair;
    Color hairColor;
    Eyes eyes;
    Mouth mouth;
    Extra extra;
    Color shirt;
    Color extraColor;
};

constexpr Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Skin tones from light to deep, hair colours, shirts.
constexpr Color FAIR = rgb(255, 224, 196), PEACH = rgb(247, 203, 164), TAN = rgb(226, 170, 122),
                GOLDEN = rgb(198, 134, 84), BROWN = rgb(150, 96, 62), DEEP = rgb(104, 64, 42);
constexpr Color BLACK_HAIR = rgb(40, 32, 36), DARK_BROWN = rgb(84, 52, 34), AUBURN = rgb(160, 72, 40),
                BLONDE = rgb(238, 196, 98), PINK_HAIR = rgb(240, 120, 170), GREY_HAIR = rgb(196, 196, 206),
                BLUE_HAIR = rgb(90, 140, 230);

// Rows follow the field order of Look. A row with Extra::None still fills in the last colour, such
// as sofia's black, but extra() does not read it.
const std::vector<Look>& looks() {
    static const std::vector<Look> table = {
        {"maya", Head::Oval, PEACH, Hair::Long, DARK_BROWN, Eyes::Lashes, Mouth::Smile, Extra::Earrings, rgb(250, 110, 120), rgb(255, 210, 60)},
        {"oliver", Head::Round, FAIR, Hair::Short, AUBURN, Eyes::Dots, Mouth::Grin, Extra::Freckles, rgb(80, 150, 240), rgb(200, 120, 90)},
        {"hana", Head::Oval, FAIR, Hair::Bob, BLACK_HAIR, Eyes::Happy, Mouth::Small, Extra::Bow, rgb(255, 170, 200), rgb(240, 70, 110)},
        {"lucas", Head::Broad, TAN, Hair::Spikes, DARK_BROWN, Eyes::Dots, Mouth::Smile, Extra::Glasses, rgb(60, 190, 150), rgb(50, 50, 60)},
        {"amara", Head::Oval, DEEP, Hair::Curls, BLACK_HAIR, Eyes::Lashes, Mouth::Grin, Extra::Earrings, rgb(255, 190, 40), rgb(250, 240, 120)},
        {"diego", Head::Broad, GOLDEN, Hair::Short, BLACK_HAIR, Eyes::Happy, Mouth::Grin, Extra::Beanie, rgb(240, 90, 60), rgb(70, 90, 200)},
        {"kai", Head::Round, BROWN, Hair::None, BLACK_HAIR, Eyes::Dots, Mouth::Smile, Extra::Glasses, rgb(130, 90, 220), rgb(230, 120, 40)},
        {"sofia", Head::Oval, PEACH, Hair::Bun, BLONDE, Eyes::Lashes, Mouth::Small, Extra::None, rgb(120, 210, 230), rgb(0, 0, 0)},
        {"yuki", Head::Round, FAIR, Hair::Long, PINK_HAIR, Eyes::Happy, Mouth::Smile, Extra::Bow, rgb(240, 240, 250), rgb(120, 170, 255)},
        {"noah", Head::Broad, BROWN, Hair::Curls, DARK_BROWN, Eyes::Dots, Mouth::Grin, Extra::None, rgb(250, 150, 60), rgb(0, 0, 0)},
        {"zara", Head::Oval, GOLDEN, Hair::Bob, BLUE_HAIR, Eyes::Lashes, Mouth::Grin, Extra::Glasses, rgb(40, 40, 56), rgb(240, 80, 120)},
        {"elena", Head::Round, TAN, Hair::Bun, GREY_HAIR, Eyes::Happy, Mouth::Smile, Extra::Glasses, rgb(150, 110, 200), rgb(190, 150, 60)},
    };
    return table;
}

// A neutral face for a record whose portrait is missing.
const Look DEFAULT_LOOK{"default", Head::Round, rgb(236, 196, 160), Hair::Short, rgb(120, 110, 120), Eyes::Dots,
                        Mouth::Smile, Extra::None, rgb(170, 176, 190), rgb(0, 0, 0)};

// ---- shapes: signed distances (negative inside) in picture units, -1..1 with y up ----

float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
    // Scaled-circle distance: exact enough at the small eccentricities of faces.
    const glm::vec2 q = (p - c) / r;
    // The smaller radius brings the unit-circle distance back to picture units. The edge itself
    // stays exact, but along the longer axis distances come out short: with radii 0.26 and 0.12, a
    // step of 0.01 in x reads as about 0.0046, so the edge is softer there.
    return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

// `half` is the full half-size with the rounding included: half 0.13 by 0.16 with round 0.05 is a
// core of 0.08 by 0.11 grown by 0.05. `round` must not exceed the smaller half-size.
float box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round) {
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(round);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 ab = b - a;
    // Projects p on the line and clamps to the ends, which gives round caps. The ends a and b must
    // differ, or this divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - width;
}

// A ring's arc of centre c, radius r, between angles (radians from +x) from and to.
float arc(glm::vec2 p, glm::vec2 c, float r, float from, float to, float width) {
    const glm::vec2 d = p - c;
    float a = std::atan2(d.y, d.x);
    // atan2 answers in -pi..pi, while an arc may run past pi. For the smile (3.6 to 5.85),
    // straight down is -1.57 and becomes 4.71, inside the range.
    if (a < from) a += 6.2831853f;
    if (a >= from && a <= to) return std::abs(glm::length(d) - r) - width;
    const glm::vec2 e0 = c + r * glm::vec2(std::cos(from), std::sin(from));
    const glm::vec2 e1 = c + r * glm::vec2(std::cos(to), std::sin(to));
    // Past either end the distance is taken to the nearer end point, so strokes finish in round
    // caps.
    return std::min(glm::length(p - e0), glm::length(p - e1)) - width;
}

// Negative means inside, so the minimum is inside either shape, and the maximum with -b is inside
// a but outside b.
float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }

// ---- the picture ----

// Faces are drawn a little smaller and lower than the picture, so hair and hats keep clear of its top.
constexpr float FACE_SCALE = 0.9f;
// A shape point at y 1 lands at 0.9 - 0.07 = 0.83 of the picture, and one at y -1 lands at -0.97.
constexpr glm::vec2 FACE_OFFSET{0.0f, -0.07f};

// A square canvas that starts out transparent, with row 0 at the bottom because y points up. Later
// fills cover earlier ones, so the order of calls is the stacking order. Alpha is kept apart from
// the colour, not multiplied in.
class Picture {
public:
    // `scale` and `offset` place the shapes' −1..1 square in the picture's.
    explicit Picture(int size, float scale = FACE_SCALE, glm::vec2 offset = FACE_OFFSET)
        : size_(size), scale_(scale), offset_(offset), pixels_(static_cast<std::size_t>(size * size), Color::clear()) {}

    // Lays `color` over every pixel inside `shape`, with an anti-aliased edge.
    void fill(const std::function<float(glm::vec2)>& shape, const Color& color) {
        const float half = static_cast<float>(size_) * 0.5f;
        // The width of one pixel in shape units. At 200 pixels and scale 0.9, half is 100 and a
        // pixel is about 0.0111.
        const float pixel = 1.0f / (half * scale_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const glm::vec2 picture((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half);
                const glm::vec2 p = (picture - offset_) / scale_;
                // A pixel centre on the edge gets half coverage, one half a pixel inside gets full
                // and one half a pixel outside gets none. This relies on shapes returning
                // something close to a true distance.
                const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f) * color.a;
                if (coverage <= 0.0f) continue;
                Color& at = pixels_[static_cast<std::size_t>(y * size_ + x)];
                // Source-over blending. Coverage is above zero here, so the division by a in mix
                // is defined. Half coverage over a clear pixel gives alpha 0.5 with the colour
                // undiluted, so edges pick up no dark fringe.
                const float a = coverage + at.a * (1.0f - coverage);
                const auto mix = [&](float top, float base) {
                    return (top * coverage + base * at.a * (1.0f - coverage)) / a;
                };
                at = {mix(color.r, at.r), mix(color.g, at.g), mix(color.b, at.b), a};
            }
    }

    // Clears everything outside the picture's inscribed circle: portraits sit in round frames.
    void roundOff() {
        const float half = static_cast<float>(size_) * 0.5f;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
                // Scales alpha alone, fading over the last pixel before the rim. A fill made after
                // this could paint outside the circle again.
                pixels_[static_cast<std::size_t>(y * size_ + x)].a *= std::clamp(half - glm::length(p), 0.0f, 1.0f);
            }
    }

    std::shared_ptr<engine::Texture2D> toTexture(const std::string& name) const {
        auto texture = std::make_shared<engine::Texture2D>(size_, size_, engine::TextureFormat::RGBA8, name);
        texture->setPixels(pixels_);
        texture->apply();
        return texture;
    }

private:
    int size_;
    float scale_;
    glm::vec2 offset_;
    std::vector<Color> pixels_;
};

Color shade(const Color& c, float by) { return {c.r * (1.0f - by), c.g * (1.0f - by), c.b * (1.0f - by), c.a}; }
// Keeps c's own alpha; the alpha of `to` has no effect.
Color tint(const Color& c, const Color& to, float by) { return engine::lerp(c, to, by).withAlpha(c.a); }

// Half width and half height of the head. Hair, hats, ears and earrings are sized from these, so a
// new head shape carries them along.
glm::vec2 headRadii(Head head) {
    switch (head) {
    case Head::Round: return {0.46f, 0.48f};
    case Head::Oval: return {0.41f, 0.52f};
    case Head::Broad: return {0.50f, 0.46f};
    }
    // Reached just for a value outside the enum, which then gets the Round size.
    return {0.46f, 0.48f};
}

// Anchor of the head, hair, beanie and bow. Eyes, nose, mouth, ears and neck use fixed
// coordinates, so moving this means moving them as well.
constexpr glm::vec2 HEAD_CENTRE{0.0f, 0.12f};

float headShape(glm::vec2 p, Head head) {
    const glm::vec2 r = headRadii(head);
    if (head == Head::Broad) return box(p, HEAD_CENTRE, r, 0.30f);
    return ellipse(p, HEAD_CENTRE, r);
}

// Hair behind the head (long hair, curls, a bun's knot).
void hairBehind(Picture& pic, const Look& look) {
    const glm::vec2 r = headRadii(look.head);
    const Color c = look.hairColor;
    switch (look.hair) {
    case Hair::Long:
        // Spans y 0.57 to -0.67, below the lowest chin at -0.40. The shirt, painted later with its
        // top at -0.60, covers the ends.
        pic.fill([r](glm::vec2 p) { return box(p, {0.0f, -0.05f}, {r.x + 0.09f, 0.62f}, 0.35f); }, c);
        break;
    case Hair::Curls:
        pic.fill([r](glm::vec2 p) {
            float d = ellipse(p, HEAD_CENTRE + glm::vec2(0.0f, 0.08f), r + glm::vec2(0.14f, 0.10f));
            for (int i = 0; i < 10; ++i) {
                // Ten curls spread from 0.2 to 2.95 radians, from just above the right side over
                // the top to the left. Fusing them with the ellipse into one shape leaves no seams
                // between them.
                const float a = 0.2f + 2.75f * static_cast<float>(i) / 9.0f;
                d = unite(d, circle(p, HEAD_CENTRE + glm::vec2(0.0f, 0.08f) + (r + glm::vec2(0.12f)) * glm::vec2(std::cos(a), std::sin(a)), 0.13f));
            }
            return d;
        }, c);
        break;
    case Hair::Bun:
        // The knot's centre is 0.10 above the head and its radius is 0.19, so its lowest 0.09 lies
        // behind the head, which is painted over it.
        pic.fill([r](glm::vec2 p) { return circle(p, HEAD_CENTRE + glm::vec2(0.0f, r.y + 0.10f), 0.19f); }, c);
        break;
    default: break;
    }
}

// Hair over the forehead.
void hairFront(Picture& pic, const Look& look) {
    const glm::vec2 r = headRadii(look.head);
    const Color c = look.hairColor;
    const glm::vec2 top = HEAD_CENTRE;
    // A cap over the upper part of the head, with the face cut out below the hairline.
    const auto cap = [r, top](float hairline, float grow) {
        return [r, top, hairline, grow](glm::vec2 p) {
            const float shell = ellipse(p, top + glm::vec2(0.0f, 0.02f), r + glm::vec2(grow));
            // The maximum keeps the part of the shell above the hairline; a larger `grow` makes
            // the hair stand out further from the skull.
            return std::max(shell, hairline - p.y);
        };
    };
    switch (look.hair) {
    case Hair::None: break;
    case Hair::Short:
        // The hairline falls at y 0.30, just above the brows, which reach about 0.293.
        pic.fill(cap(top.y + 0.18f, 0.04f), c);
        pic.fill([top](glm::vec2 p) { return ellipse(p, top + glm::vec2(-0.12f, 0.30f), {0.26f, 0.12f}); }, c);
        break;
    case Hair::Spikes:
        pic.fill([=](glm::vec2 p) {
            float d = cap(top.y + 0.20f, 0.03f)(p);
            for (int i = -2; i <= 2; ++i) {
                const float x = static_cast<float>(i) * 0.16f;
                // Five spikes rooted 0.05 below the top of the head so that they join the cap.
                // Tips are 1.25 times as far out as roots, so the outer ones lean from x 0.32 to
                // 0.40.
                d = unite(d, segment(p, {x, top.y + r.y - 0.05f}, {x * 1.25f, top.y + r.y + 0.16f}, 0.06f));
            }
            return d;
        }, c);
        break;
    case Hair::Bob:
        pic.fill([=](glm::vec2 p) {
            const float outer = box(p, top + glm::vec2(0.0f, 0.02f), r + glm::vec2(0.08f, 0.06f), 0.34f);
            const float fringe = top.y + 0.16f - p.y;
            const float face = box(p, top + glm::vec2(0.0f, -0.22f), {r.x - 0.06f, 0.40f}, 0.2f);
            // Keeps the outer shape above y -0.14, then cuts out the face opening. The opening is
            // limited to y below 0.28, which leaves the hair above it as a straight fringe.
            return cut(std::max(outer, -p.y - 0.12f + top.y * 0.0f - 0.02f), std::max(face, -fringe));
        }, c);
        break;
    case Hair::Long:
    case Hair::Bun:
    case Hair::Curls:
        // hairBehind() has already laid down the bulk of these styles; this adds the cap, with its
        // hairline at y 0.32, and a lock swept to the right.
        pic.fill(cap(top.y + 0.20f, 0.03f), c);
        pic.fill([top](glm::vec2 p) { return ellipse(p, top + glm::vec2(0.14f, 0.30f), {0.24f, 0.11f}); }, c);
        break;
    }
}

void face(Picture& pic, const Look& look) {
    const glm::vec2 eyeL{-0.17f, 0.14f}, eyeR{0.17f, 0.14f};
    const Color ink = rgb(46, 36, 44);
    // A look without hair still carries a hairColor, as kai does, so its brows are taken from
    // darkened skin instead.
    const Color brow = look.hair == Hair::None ? shade(look.skin, 0.55f) : shade(look.hairColor, 0.15f);
    for (const glm::vec2 e : {eyeL, eyeR}) {
        pic.fill([e](glm::vec2 p) { return segment(p, e + glm::vec2(-0.07f, 0.12f), e + glm::vec2(0.07f, 0.135f), 0.018f); }, brow);
        // Within an eye the order matters: white, then pupil, then highlight, each covering the
        // one before. The highlight is shifted the same way in both eyes, as if lit from one side.
        switch (look.eyes) {
        case Eyes::Dots:
            pic.fill([e](glm::vec2 p) { return ellipse(p, e, {0.045f, 0.06f}); }, ink);
            pic.fill([e](glm::vec2 p) { return circle(p, e + glm::vec2(0.015f, 0.02f), 0.014f); }, Color::white());
            break;
        case Eyes::Lashes:
            pic.fill([e](glm::vec2 p) { return ellipse(p, e, {0.075f, 0.06f}); }, Color::white());
            pic.fill([e](glm::vec2 p) { return circle(p, e + glm::vec2(0.0f, -0.005f), 0.042f); }, ink);
            pic.fill([e](glm::vec2 p) { return circle(p, e + glm::vec2(0.015f, 0.015f), 0.013f); }, Color::white());
            pic.fill([e](glm::vec2 p) { return arc(p, e + glm::vec2(0.0f, -0.01f), 0.08f, 0.35f, 2.8f, 0.012f); }, ink);
            break;
        case Eyes::Happy:
            // An arc over the upper half of the circle, so the eye reads as closed and smiling.
            pic.fill([e](glm::vec2 p) { return arc(p, e + glm::vec2(0.0f, -0.03f), 0.06f, 0.25f, 2.9f, 0.017f); }, ink);
            break;
        }
    }
    // Cheeks and nose.
    const Color blush = tint(look.skin, rgb(255, 110, 120), 0.45f).withAlpha(0.55f);
    // The blush has alpha 0.55, which caps the coverage in fill(), so 45% of the skin colour shows
    // through.
    for (const float x : {-0.27f, 0.27f}) pic.fill([x](glm::vec2 p) { return ellipse(p, {x, -0.02f}, {0.07f, 0.045f}); }, blush);
    pic.fill([](glm::vec2 p) { return ellipse(p, {0.0f, 0.02f}, {0.035f, 0.028f}); }, shade(look.skin, 0.16f));

    const glm::vec2 m{0.0f, -0.12f};
    switch (look.mouth) {
    case Mouth::Smile:
        // The angles run through 4.71, straight down, so the curve hangs from its centre at y
        // -0.04 to a lowest point of -0.15.
        pic.fill([m](glm::vec2 p) { return arc(p, m + glm::vec2(0.0f, 0.08f), 0.11f, 3.6f, 5.85f, 0.02f); }, rgb(150, 50, 60));
        break;
    case Mouth::Grin:
        // The circle is kept below y -0.10, leaving a half disc open at the top.
        pic.fill([m](glm::vec2 p) { return std::max(circle(p, m + glm::vec2(0.0f, 0.03f), 0.11f), p.y - (m.y + 0.02f)); }, rgb(120, 36, 48));
        // The tongue is clipped to the mouth's circle at radius 0.10 instead of 0.11, which leaves
        // a dark rim below it.
        pic.fill([m](glm::vec2 p) { return std::max(circle(p, m + glm::vec2(0.0f, -0.09f), 0.06f), circle(p, m + glm::vec2(0.0f, 0.03f), 0.10f)); }, rgb(240, 110, 120));
        pic.fill([m](glm::vec2 p) { return box(p, m + glm::vec2(0.0f, 0.0f), {0.075f, 0.018f}, 0.01f); }, Color::white());
        break;
    case Mouth::Small:
        pic.fill([m](glm::vec2 p) { return ellipse(p, m + glm::vec2(0.0f, 0.01f), {0.045f, 0.035f}); }, rgb(200, 80, 90));
        break;
    }
}

void extra(Picture& pic, const Look& look) {
    const glm::vec2 r = headRadii(look.head);
    const Color c = look.extraColor;
    switch (look.extra) {
    case Extra::None: break;
    case Extra::Glasses:
        // The absolute value turns each disc into a ring 0.036 thick, centred on an eye. The
        // rings' middle lines come to x -0.06 and 0.06, where the bridge begins and ends.
        for (const float x : {-0.17f, 0.17f})
            pic.fill([x](glm::vec2 p) { return std::abs(circle(p, {x, 0.14f}, 0.11f)) - 0.018f; }, c);
        pic.fill([](glm::vec2 p) { return segment(p, {-0.06f, 0.16f}, {0.06f, 0.16f}, 0.015f); }, c);
        break;
    // The ears end at y -0.04, so a disc centred at -0.06 overlaps the lobe and seems to hang from
    // it.
    case Extra::Earrings:
        for (const float s : {-1.0f, 1.0f})
            pic.fill([s, r](glm::vec2 p) { return circle(p, {s * (r.x + 0.005f), -0.06f}, 0.045f); }, c);
        break;
    case Extra::Beanie:
        pic.fill([r](glm::vec2 p) { return std::max(ellipse(p, HEAD_CENTRE + glm::vec2(0.0f, 0.10f), r + glm::vec2(0.05f, 0.02f)), HEAD_CENTRE.y + 0.24f - p.y); }, c);
        // The band covers y 0.34 to 0.46 and hides the crown's straight cut at 0.36, so it has to
        // be painted after the crown.
        pic.fill([r](glm::vec2 p) { return box(p, HEAD_CENTRE + glm::vec2(0.0f, 0.28f), {r.x + 0.06f, 0.06f}, 0.05f); }, shade(c, 0.2f));
        pic.fill([r](glm::vec2 p) { return circle(p, HEAD_CENTRE + glm::vec2(0.0f, r.y + 0.15f), 0.08f); }, tint(c, Color::white(), 0.5f));
        break;
    case Extra::Bow: {
        // 0.62 and 0.78 squared add up to about 0.99, so the bow sits on the rim of an ellipse
        // with the head's radii, up and to the right.
        const glm::vec2 b = HEAD_CENTRE + glm::vec2(r.x * 0.62f, r.y * 0.78f);
        pic.fill([b](glm::vec2 p) {
            return unite(ellipse(p, b + glm::vec2(-0.08f, 0.0f), {0.08f, 0.055f}), ellipse(p, b + glm::vec2(0.08f, 0.0f), {0.08f, 0.055f}));
        }, c);
        pic.fill([b](glm::vec2 p) { return circle(p, b, 0.035f); }, shade(c, 0.2f));
        break;
    }
    case Extra::Freckles:
        for (const glm::vec2 f : {glm::vec2(-0.28f, 0.03f), glm::vec2(-0.22f, -0.01f), glm::vec2(-0.31f, -0.03f),
                                  glm::vec2(0.28f, 0.03f), glm::vec2(0.22f, -0.01f), glm::vec2(0.31f, -0.03f)})
            pic.fill([f](glm::vec2 p) { return circle(p, f, 0.014f); }, c);
        break;
    }
}

// Paints one portrait from back to front; moving a step changes what covers what.
std::shared_ptr<engine::Texture2D> draw(const Look& look) {
    Picture pic(CustomerPortraits::SIZE);
    hairBehind(pic, look);
    // Shoulders and neck, under the head.
    pic.fill([](glm::vec2 p) { return box(p, {0.0f, -1.02f}, {0.78f, 0.42f}, 0.36f); }, look.shirt);
    // The neck's top, at y -0.29, is above the highest chin (-0.34), so the head painted over it
    // leaves no gap.
    pic.fill([](glm::vec2 p) { return box(p, {0.0f, -0.45f}, {0.13f, 0.16f}, 0.05f); }, shade(look.skin, 0.12f));
    pic.fill([](glm::vec2 p) { return std::max(box(p, {0.0f, -0.62f}, {0.20f, 0.06f}, 0.06f), -p.y - 0.70f); }, shade(look.shirt, 0.15f));
    // Ears, head, a soft shade under the chin.
    const glm::vec2 r = headRadii(look.head);
    // Centred on the sides of the head, so the inner half of each ear disappears under the head
    // painted next.
    for (const float s : {-1.0f, 1.0f}) pic.fill([s, r](glm::vec2 p) { return ellipse(p, {s * r.x, 0.06f}, {0.08f, 0.10f}); }, shade(look.skin, 0.06f));
    pic.fill([&look](glm::vec2 p) { return headShape(p, look.head); }, look.skin);
    pic.fill([&look](glm::vec2 p) {
        // The head minus a slightly smaller ellipse moved up and to the left, which leaves a
        // crescent of shade along the lower right.
        return std::max(headShape(p, look.head), -ellipse(p, HEAD_CENTRE + glm::vec2(-0.04f, 0.05f), headRadii(look.head) * 0.97f));
    }, shade(look.skin, 0.10f));
    hairFront(pic, look);
    face(pic, look);
    extra(pic, look);
    pic.roundOff();
    return pic.toTexture(std::string("customers/") + look.id);
}

} // namespace

namespace CustomerPortraits {

// The ids in table order, collected on the first call. The neutral "default" look is not among
// them.
const std::vector<std::string>& ids() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Look& look : looks()) out.emplace_back(look.id);
        return out;
    }();
    return names;
}

std::shared_ptr<engine::Texture2D> crown() {
    // A weak pointer lets callers share one crown without keeping it alive from here; once the
    // last holder lets go, the next call draws it again.
    static std::weak_ptr<engine::Texture2D> made;
    if (auto existing = made.lock()) return existing;
    // Drawn straight into picture units: a band, three points with a ball on each, a jewel.
    Picture pic(CROWN_SIZE, 1.0f, glm::vec2(0.0f));
    const Color gold = rgb(255, 196, 40), deep = rgb(230, 150, 20), jewel = rgb(240, 70, 90);
    pic.fill([](glm::vec2 p) {
        float d = box(p, {0.0f, -0.45f}, {0.78f, 0.20f}, 0.06f);
        for (const float x : {-0.62f, 0.0f, 0.62f}) {
            const glm::vec2 tip{x, 0.55f};
            // The middle point is a little wider: its base runs from -0.34 to 0.34, while the
            // outer ones stop at -0.32 and 0.32, so neighbours overlap by 0.02 and leave no slit.
            const float side = x == 0.0f ? 0.34f : 0.30f;
            // A triangle from the band up to its tip, as the meeting of three half-planes.
            const glm::vec2 a{x - side, -0.30f}, b{x + side, -0.30f};
            const auto edge = [&](glm::vec2 from, glm::vec2 to) {
                // The normal lies to the left of the direction of travel, so edges must be given
                // clockwise, a to tip to b, to be negative inside.
                const glm::vec2 n = glm::normalize(glm::vec2(from.y - to.y, to.x - from.x)); // outward
                return glm::dot(p - from, n);
            };
            // The third half-plane closes the triangle at y -0.30, below the band's top at -0.25,
            // so its base is hidden in the band.
            d = unite(d, std::max({edge(a, tip), edge(tip, b), a.y - p.y}));
            d = unite(d, circle(p, tip + glm::vec2(0.0f, 0.08f), 0.13f));
        }
        return d;
    }, gold);
    pic.fill([](glm::vec2 p) { return box(p, {0.0f, -0.55f}, {0.78f, 0.10f}, 0.05f); }, deep);
    pic.fill([](glm::vec2 p) { return circle(p, {0.0f, -0.40f}, 0.11f); }, jewel);
    auto texture = pic.toTexture("crown");
    made = texture;
    return texture;
}

void registerAll() {
    // The default face is added last, so finding it means that the whole set was registered, and a
    // repeated call draws nothing.
    if (engine::Resources::load<engine::Texture2D>("customers/default")) return;
    for (const Look& look : looks()) engine::Resources::add<engine::Texture2D>(std::string("customers/") + look.id, draw(look));
    engine::Resources::add<engine::Texture2D>("customers/default", draw(DEFAULT_LOOK));
}

} // namespace CustomerPortraits
