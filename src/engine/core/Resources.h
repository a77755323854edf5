#pragma once
// Resources — named assets by type, the run-time stand-in for an editor's resources folder.
//
// Content loaders register what they build (stage records, meshes, materials, settings assets)
// under a path-like name ("stages/Mug"); code finds them by type and name. Enumeration keeps the
// order of registration, so "the first one loaded" is well defined.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Resources {
public:
    template <typename T>
    static void add(std::string name, std::shared_ptr<T> asset) {
        table()[std::type_index(typeid(T))].push_back({std::move(name), std::static_pointer_cast<void>(std::move(asset))});
    }

    // Every asset of type T whose name starts with `path` ("" = all of them), in registration order.
    template <typename T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view path = {}) {
        std::vector<std::shared_ptr<T>> found;
        auto it = table().find(std::type_index(typeid(T)));
        if (it == table().end()) return found;
        for (const auto& entry : it->second)
            if (entry.name.compare(0, path.size(), path) == 0) found.push_back(std::static_pointer_cast<T>(entry.asset));
        return found;
    }

    // The asset of type T with exactly this name, or null.
    template <typename T>
    static std::shared_ptr<T> load(std::string_view name) {
        auto it = table().find(std::type_index(typeid(T)));
        if (it == table().end()) return nullptr;
        for (const auto& entry : it->second)
            if (entry.name == name) return std::static_pointer_cast<T>(entry.asset);
        return nullptr;
    }

    template <typename T>
    static void removeAll() { table().erase(std::type_index(typeid(T))); }

    // Forgets every asset (a new Application starts empty).
    static void clear() { table().clear(); }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<void> asset;
    };
    static std::unordered_map<std::type_index, std::vector<Entry>>& table();
};

// A reference to a named asset, resolved on first use (data files name meshes, materials and
// textures before the code that builds them has run).
template <typename T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}
    AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty() && !asset_; }

    // The asset, or null when nothing of that name is registered (yet).
    std::shared_ptr<T> get() const {
        if (!asset_ && !name_.empty()) asset_ = Resources::load<T>(name_);
        return asset_;
    }
    void set(std::shared_ptr<T> asset) { asset_ = std::move(asset); }

private:
    std::string name_;
    mutable std::shared_ptr<T> asset_;
};

} // namespace engine
