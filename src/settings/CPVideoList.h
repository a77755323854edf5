#pragma once
// CPVideoList — the cross-promotion's games, a data asset registered as "VideoList".
//
// Enabling it (once, when it is loaded) drops every entry without an Android store address,
// keeping the others in order, so nothing shown is ever without a page to open.
#include "engine/core/Object.h"
#include "settings/VideoAndUrl.h"

#include <string>
#include <vector>

class CPVideoList : public engine::Object {
public:
    static constexpr const char* RESOURCE_NAME = "VideoList";

    std::vector<VideoAndUrl> list;

    void onEnable();
    // The Android store address of entry `index`; empty outside the list.
    std::string getUrl(int index) const;
};
