#pragma once
// VideoAndUrl — one of the studio's other games as the cross-promotion shows it.
#include "engine/anim/VideoClip.h"

#include <memory>
#include <string>

struct VideoAndUrl {
    std::string name;        // reported with the click
    std::string iosUrl;      // kept with the entry; this build opens the Android store
    std::string androidUrl;
    std::shared_ptr<const engine::VideoClip> videoClip;
};
