#pragma once
// VideoListContent — the cross-promotion's games, read from assets/videolist.json and
// registered (enabled, so entries without an Android address are gone) as the "VideoList" asset.
//
//   { "list": [ { "name": "Knot Rush", "iosUrl": "https://…", "androidUrl": "https://…",
//                 "video": { "title": "KNOT RUSH", "seconds": 4, "background": "#2B2D5C",
//                            "titleColor": "#FFFFFF", "seed": 7,
//                            "drops": [ { "color": "#FF6B6B" }, … ] } } ] }
//
// An empty list is valid (the button then hides); "iosUrl", "androidUrl" and "titleColor" may be
// left out.
#include <filesystem>
#include <string>

// False with `error` naming the file and field on a bad file.
bool registerVideoList(const std::filesystem::path& file, std::string& error);
