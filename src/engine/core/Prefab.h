#pragma once
// A template is a builder: Instantiate runs it to make a fresh hierarchy under a new root object.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    // Fills the new root: adds components, children, field values. Awake/OnEnable run after it returns.
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
