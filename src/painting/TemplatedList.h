#pragma once
// TemplatedList — the pattern the bars and lists of the order share: items made from an object
// template on demand, a list that only grows, and a stage showing its first n items.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

#include <string_view>
#include <vector>

// A new copy of `objectTemplate` under `parent` and its T, or null (logged, the copy destroyed)
// when the template makes no T: a wrongly wired template must not leave half an item on screen.
template <typename T>
T* instantiateItem(const engine::ObjectTemplate& objectTemplate, engine::Transform* parent, std::string_view owner) {
    engine::GameObject& made = engine::instantiate(objectTemplate, parent);
    if (T* item = made.getComponent<T>()) return item;
    engine::Log::errorf("{}: the item template makes no component of the item's class", owner);
    engine::GameObject::destroy(made);
    return nullptr;
}

// Calls `addOne` until `items` holds `count` (or `addOne` adds nothing), then deactivates every
// item. Returns whether there are `count` items to show.
template <typename T, typename AddOne>
bool growAndHideAll(const std::vector<T*>& items, std::size_t count, AddOne&& addOne) {
    while (items.size() < count) {
        const std::size_t before = items.size();
        addOne();
        if (items.size() == before) break;
    }
    for (T* item : items) item->gameObject().setActive(false);
    return items.size() >= count;
}
