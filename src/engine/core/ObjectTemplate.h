#pragma once
// ObjectTemplate — an editor's prefab: a function that builds a game object subtree.
//
//   ObjectTemplate _checkerTemplate = [](Transform* parent) -> GameObject& {
//       GameObject& go = GameObject::create("Checker", parent);
//       go.addComponent<Image>();
//       return go;
//   };
//   GameObject& copy = instantiate(_checkerTemplate, &list.transform());
#include "engine/core/GameObject.h"

#include <functional>

namespace engine {

using ObjectTemplate = std::function<GameObject&(Transform* parent)>;

// Builds a new copy of the template under `parent` (or at the root) and returns its root object.
inline GameObject& instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr) {
    return objectTemplate(parent);
}

} // namespace engine
