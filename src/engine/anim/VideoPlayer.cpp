/*
 * Plays a looping film by working out every piece's place from the playhead alone, so no motion is
 * carried from frame to frame. play dresses the child pieces for the clip, rewinds and shows the
 * first frame; update then advances time_ and redraws. showing_ is the clip the pieces are dressed
 * for and may lag behind clip_ until the next play.
 */
#include "engine/anim/VideoPlayer.h"

#include "engine/anim/VideoClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr int DROP_SPRITE_RADIUS = 64; // a circle at any drop size

// One drop's orbit: a Lissajous path across the frame, whole turns per loop so the film joins.
struct Orbit {
    glm::vec2 centre, radius;
    int turnsX, turnsY;
    float phase, size;
};

// The same seed and index give the same orbit, which lets showFrame recompute it each frame
// instead of storing it. The order of the draws is part of the result: swapping two of them
// changes every film.
Orbit orbitOf(std::uint32_t seed, std::size_t index) {
    std::mt19937 draw(seed * 7919u + static_cast<std::uint32_t>(index) * 104729u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Orbit o;
    // Centre and radius are fractions of the frame. Sideways a drop can reach 0.2 + 0.38 = 0.58 of
    // the width from the middle, past the edge at 0.5.
    o.centre = {unit(draw) * 0.4f - 0.2f, unit(draw) * 0.3f - 0.15f};
    o.radius = {0.18f + unit(draw) * 0.2f, 0.12f + unit(draw) * 0.15f};
    o.turnsX = 1 + static_cast<int>(unit(draw) * 2.0f);
    o.turnsY = 1 + static_cast<int>(unit(draw) * 2.0f);
    o.phase = unit(draw) * glm::two_pi<float>();
    o.size = 0.28f + unit(draw) * 0.22f;
    return o;
}

} // namespace

void VideoPlayer::play() {
    if (!clip_) return;
    // Clips are compared by pointer, so replaying the same one only rewinds it.
    if (showing_ != clip_) build();
    playing_ = true;
    time_ = 0.0f;
    showFrame();
}

void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0.0f;
}

void VideoPlayer::update() {
    if (!playing_ || !showing_) return;
    // The remainder carries over the seam: in a 4 second loop, 3.9 + 0.2 becomes 0.1. The floor of
    // 0.1 keeps a clip of zero length from dividing by zero.
    time_ = std::fmod(time_ + Time::unscaledDeltaTime(), std::max(showing_->seconds, 0.1f));
    showFrame();
}

void VideoPlayer::build() {
    auto* own = dynamic_cast<RectTransform*>(&transform());
    // Without a RectTransform nothing is built and showing_ stays as it was; while it is null,
    // update and showFrame do nothing.
    if (!own) return;
    if (!backdrop_) {
        auto& rt = RectTransform::create("Backdrop", own);
        rt.stretchToParent();
        rt.setClipsChildren(true); // the drops' orbits reach past the frame
        backdrop_ = &rt.gameObject().addComponent<Image>();
        backdrop_->setSprite(UiSprites::rounded(36));
        backdrop_->setType(Image::Type::Sliced);
        backdrop_->setRaycastTarget(false);
    }
    // The full set of drops is made once, so a later clip with more colours needs no new objects.
    while (drops_.size() < VideoClip::MAX_DROPS) {
        auto& rt = RectTransform::create("Drop", &backdrop_->transform());
        auto& drop = rt.gameObject().addComponent<Image>();
        drop.setSprite(UiSprites::rounded(DROP_SPRITE_RADIUS));
        drop.setType(Image::Type::Sliced);
        drop.setRaycastTarget(false);
        drops_.push_back(&drop);
    }
    if (!title_) {
        auto& rt = RectTransform::create("Title", &backdrop_->transform());
        rt.stretchToParent();
        title_ = &rt.gameObject().addComponent<Text>();
        title_->setAlignment(TextAnchor::MiddleCenter);
        title_->setFont(Font::bold());
        title_->setRaycastTarget(false);
    }
    showing_ = clip_;
    backdrop_->setColor(showing_->background);
    title_->setText(showing_->title);
    title_->setColor(showing_->titleColor);
    title_->setShadow(Color(0.0f, 0.0f, 0.0f, 0.35f), {0.0f, -4.0f});
    // With 3 colours, drops 0 to 2 are switched on and the rest off.
    for (std::size_t i = 0; i < drops_.size(); ++i)
        drops_[i]->gameObject().setActive(i < showing_->colors.size());
}

void VideoPlayer::showFrame() {
    if (!showing_ || !backdrop_) return;
    const glm::vec2 size = backdrop_->rectTransform().rect().size;
    // The playhead as an angle: 1 second into a 4 second loop is a quarter turn.
    const float loop = glm::two_pi<float>() * time_ / std::max(showing_->seconds, 0.1f);
    // The shorter side sets the sizes of drops and title, so they keep their proportions in a wide
    // or a tall frame.
    const float side = std::min(size.x, size.y);
    for (std::size_t i = 0; i < drops_.size() && i < showing_->colors.size(); ++i) {
        const Orbit o = orbitOf(showing_->seed, i);
        const glm::vec2 at = o.centre + o.radius * glm::vec2(std::sin(loop * o.turnsX + o.phase), std::cos(loop * o.turnsY + o.phase));
        // Two pulses per loop, between 0.88 and 1.12 of the size; a whole number, so the seam does
        // not show.
        const float pulse = 1.0f + 0.12f * std::sin(loop * 2.0f + o.phase);
        RectTransform& rt = drops_[i]->rectTransform();
        rt.setAnchoredPosition(at * size);
        rt.setSizeDelta(glm::vec2(side * o.size * pulse));
        drops_[i]->setColor(showing_->colors[i].withAlpha(0.85f));
    }
    title_->setFontSize(side * 0.2f);
    title_->rectTransform().setAnchoredPosition({0.0f, side * 0.03f * std::sin(loop * 2.0f)});
}

} // namespace engine
