/*
 * Reads the list of promoted games from a JSON file into a CPVideoList and registers it as a
 * resource. Everything is parsed first and the reader's state checked once at the end, so a bad
 * file registers nothing.
 */
#include "scene/VideoListContent.h"

#include "engine/anim/VideoClip.h"
#include "engine/core/Resources.h"
#include "scene/JsonFieldReader.h"
#include "settings/CPVideoList.h"

#include <fmt/format.h>

namespace {

std::shared_ptr<engine::VideoClip> readClip(JsonFieldReader& in) {
    auto clip = std::make_shared<engine::VideoClip>();
    clip->title = in.string("title");
    clip->seconds = in.number("seconds", clip->seconds);
    // Written as a negated range so that a NaN fails too. The ok() test keeps this message from
    // replacing an earlier error.
    if (in.ok() && !(clip->seconds >= 0.5f && clip->seconds <= 60.0f))
        in.fail("seconds", fmt::format("expected 0.5 to 60 seconds, found {}", clip->seconds));
    clip->background = in.color("background");
    clip->titleColor = in.color("titleColor", clip->titleColor, false);
    clip->seed = static_cast<std::uint32_t>(in.integer("seed", 1, false));
    in.forEach("drops", [&](JsonFieldReader& drop, std::size_t) { clip->colors.push_back(drop.color("color")); });
    // Checked after the loop, so the message can give the full number of drops found.
    if (in.ok() && clip->colors.size() > engine::VideoClip::MAX_DROPS)
        in.fail("drops", fmt::format("expected at most {} drops, found {}", engine::VideoClip::MAX_DROPS, clip->colors.size()));
    return clip;
}

} // namespace

bool registerVideoList(const std::filesystem::path& file, std::string& error) {
    JsonFieldReader in(file);
    auto videos = std::make_shared<CPVideoList>();
    in.forEach("list", [&](JsonFieldReader& entry, std::size_t) {
        VideoAndUrl game;
        game.name = entry.string("name");
        game.iosUrl = entry.string("iosUrl", "", false);
        game.androidUrl = entry.string("androidUrl", "", false);
        entry.inside("video", [&](JsonFieldReader& video) { game.videoClip = readClip(video); });
        videos->list.push_back(std::move(game));
    });
    if (!in.ok()) {
        error = in.error();
        return false;
    }
    videos->setName(CPVideoList::RESOURCE_NAME);
    // Called by hand before the list is registered, so that lookups find it already filtered. The
    // pointer is moved away on the next line, so this cannot come later.
    videos->onEnable();
    engine::Resources::add<CPVideoList>(CPVideoList::RESOURCE_NAME, std::move(videos));
    return true;
}
