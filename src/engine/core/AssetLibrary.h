#pragma once
// AssetLibrary — assets of one kind (shaders, fonts) found by name in search folders and loaded
// once: the first `find` of a name looks through the folders, later ones answer from the cache.
//
// The kind decides where a name lives (a file named after it, or one that declares it) and how a
// file loads; the library keeps the folders, the cache and the "not found" message.
#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T>
class AssetLibrary {
public:
    // The path of the file that holds `name` in one of `folders`, or empty.
    using Locate = std::function<std::string(const std::vector<std::string>& folders, std::string_view name)>;
    // Loads the file at `path` as the asset `name`; null when it fails (having logged why).
    using Load = std::function<std::shared_ptr<T>(const std::string& path, std::string_view name)>;

    // `kind` names the assets in messages: "shader" gives `shader "x" not found in any shader folder`.
    AssetLibrary(std::string kind, Locate locate, Load load)
        : kind_(std::move(kind)), locate_(std::move(locate)), load_(std::move(load)) {}

    // Folders are searched in the order added; adding one twice keeps the first.
    void addSearchPath(const std::string& folder) {
        if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
    }
    const std::vector<std::string>& searchPaths() const { return folders_; }

    // The asset of that name, or null with an error logged. A failure is not cached: a folder
    // added later may hold it.
    std::shared_ptr<T> find(std::string_view name) {
        if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
        const std::string path = locate_(folders_, name);
        if (path.empty()) {
            Log::errorf("{} \"{}\" not found in any {} folder", kind_, name, kind_);
            return nullptr;
        }
        auto asset = load_(path, name);
        if (asset) loaded_.emplace(std::string(name), asset);
        return asset;
    }

private:
    std::string kind_;
    Locate locate_;
    Load load_;
    std::vector<std::string> folders_;
    std::map<std::string, std::shared_ptr<T>, std::less<>> loaded_;
};

} // namespace engine
