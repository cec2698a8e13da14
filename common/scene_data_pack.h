// The data handed from one scene to the next through the scene loader.
#pragma once

#include <optional>
#include <vector>

#include "common/game_scenes.h"

// A list of scenes that may be absent (absent and empty mean different things).
using OptionalSceneList = std::optional<std::vector<GameScenes>>;

class StageBootInfo;

class SceneDataPack {
public:
    virtual ~SceneDataPack() = default;
    // The main scene that was shown when the change was requested.
    virtual GameScenes PreviousGameScene() const = 0;
    // Null when the pack carries none.
    virtual const std::vector<GameScenes>* PreviousAdditiveScene() const = 0;
    // The typed slot of the stage's boot information; null for other packs.
    virtual const StageBootInfo* stageBootInfo() const { return nullptr; }
};

// Carries only the previous scenes; the base of the stage's boot information.
class DefaultSceneDataPack : public SceneDataPack {
public:
    DefaultSceneDataPack(GameScenes prevGameScenes, OptionalSceneList additiveScenes)
        : _prevGameScenes(prevGameScenes), _additiveScenes(std::move(additiveScenes)) {}

    GameScenes PreviousGameScene() const override { return _prevGameScenes; }
    const std::vector<GameScenes>* PreviousAdditiveScene() const override { return nullptr; }
    const OptionalSceneList& AdditiveScenes() const { return _additiveScenes; }

private:
    GameScenes _prevGameScenes;
    OptionalSceneList _additiveScenes;
};
