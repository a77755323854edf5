/*
 * Reads the four addresses at construction, picks one in `start` and opens it on a press.
 */
#include "settings/LinkToSocial.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"

namespace {
std::string address(const char* key) { return engine::Settings::global().getString(key); }
} // namespace

// Members are initialised in declaration order; `youtube` stands before `url`, so it is already
// filled when copied.
LinkToSocial::LinkToSocial()
    : youtube(address("social.youtube")), facebook(address("social.facebook")), instagram(address("social.instagram")),
      twitter(address("social.twitter")), url(youtube) {}

void LinkToSocial::awake() { _button = getComponent<engine::Button>(); }

void LinkToSocial::start() {
    // Chosen here because `socialType` still has its default during construction. A value outside
    // the four leaves `url` as it was.
    switch (socialType) {
    case SOCIAL_TYPE::YOUTUBE: url = youtube; break;
    case SOCIAL_TYPE::FACEBOOK: url = facebook; break;
    case SOCIAL_TYPE::INSTAGRAM: url = instagram; break;
    case SOCIAL_TYPE::TWITTER: url = twitter; break;
    }
    if (_button) _button->onClick().addListener([this] { linkToSocialMedia(); });
}

void LinkToSocial::linkToSocialMedia() { engine::UrlOpener::open(url, "LinkToSocial"); }
