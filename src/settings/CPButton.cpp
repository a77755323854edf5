/*
 * Draws an entry index, plays that entry's clip, and uses the same index when pressed, so the page
 * opened and the name reported match the film drawn. `awake` has to run before the first shuffle,
 * because it finds the list and the player. With no entries, shuffling and pressing both do
 * nothing.
 */
#include "settings/CPButton.h"

#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "monetisation/ThirdParties.h"
#include "settings/CPVideoList.h"

void CPButton::awake() {
    // A list or player that is already set is kept; the defaults only fill gaps.
    if (!_videoList) {
        _videoList = engine::Resources::load<CPVideoList>(CPVideoList::RESOURCE_NAME);
        if (!_videoList) engine::Log::error("CPButton: the video list \"VideoList\" is missing");
    }
    if (!_vp) _vp = getComponent<engine::VideoPlayer>();
    _button = gameObject().getComponentInChildren<engine::Button>();
}

void CPButton::start() {
    if (!hasEntries()) {
        gameObject().setActive(false);
        // Returns before the listener is added, so a hidden button has no press action.
        return;
    }
    if (_button) _button->onClick().addListener([this] { linkToStore(); });
}

bool CPButton::hasEntries() const { return _videoList && !_videoList->list.empty(); }

void CPButton::shuffleVideo() {
    if (!hasEntries()) return;
    _mediaIndex = engine::Random::range(0, static_cast<int>(_videoList->list.size()));
    // The index is drawn even without a player, so a press still leads to a drawn game.
    if (!_vp) return;
    _vp->setClip(_videoList->list[static_cast<std::size_t>(_mediaIndex)].videoClip);
    _vp->stop();
    _vp->play();
}

void CPButton::linkToStore() {
    // Checked again because the list is open to change after the draw: index 2 with two entries
    // left is ignored.
    if (!hasEntries() || _mediaIndex >= static_cast<int>(_videoList->list.size())) return;
    engine::UrlOpener::open(_videoList->getUrl(_mediaIndex), "CPButton");
    _params[GAME_PARAM] = _videoList->list[static_cast<std::size_t>(_mediaIndex)].name;
    ThirdParties::instance().logEvent(CLICK_EVENT, 0, &_params);
}
