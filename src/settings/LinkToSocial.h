#pragma once
// LinkToSocial — a button that opens one of the studio's pages on a social network.
//
// The four addresses are settings ("social.youtube", "social.facebook", "social.instagram",
// "social.twitter"), read when the component is made; only http and https addresses are opened
// (engine::UrlOpener), so a bad settings file cannot make the button run a local file or script.
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
}

class LinkToSocial : public engine::Component {
public:
    enum class SOCIAL_TYPE { YOUTUBE = 0, FACEBOOK = 1, INSTAGRAM = 2, TWITTER = 3 };

    LinkToSocial();

    const std::string youtube, facebook, instagram, twitter;
    std::string url;                                // what the button opens; the YouTube address at first
    SOCIAL_TYPE socialType = SOCIAL_TYPE::YOUTUBE;  // editor data

    void linkToSocialMedia();

protected:
    void awake() override;
    void start() override;

private:
    engine::Button* _button = nullptr;
};
