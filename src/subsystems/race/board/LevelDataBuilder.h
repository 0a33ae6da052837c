#pragma once
// Asset of the level-building tool: the placed pieces and the parts of the level being built.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "subsystems/race/board/LevelBuilderData.h"

class LevelDataBuilder : public engine::Object {
public:
    const std::vector<LevelBuilderData>& pieces() const { return levelGeneratorData; }

private:
    std::vector<LevelBuilderData> levelGeneratorData;
    engine::Ref<engine::GameObject> currentLevel;
    engine::Ref<engine::GameObject> endTrack;
    engine::Ref<engine::GameObject> track;
    engine::Ref<engine::GameObject> startTrack;
    engine::Ref<engine::GameObject> tiles;
    engine::Ref<engine::GameObject> targets;
    engine::Ref<engine::GameObject> enemies;
};
