#pragma once
// A scene reference kept as the scene's name; reads as that name wherever a string is wanted.
#include <string>
#include <utility>

class SceneField {
public:
    SceneField() = default;
    explicit SceneField(std::string name) : sceneName(std::move(name)) {}

    operator const std::string&() const { return sceneName; }
    const std::string& SceneName() const { return sceneName; }

    // Serialisation hooks: the name is all there is, so there is nothing to prepare or restore.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

private:
    std::string sceneName;
};
