// What a subsystem above the stage runtime adds to every stage run: its
// services and the answers the stage asks of it. Each subsystem registers one
// at start-up (`StageManager::AddExtension`); the stage manager calls them in
// registration order, at fixed points of its set-up.
#pragma once

namespace engine {
class Camera;
class World;
}  // namespace engine

class StageManager;

class IStageExtension {
public:
    virtual ~IStageExtension() = default;

    // Start, before the stage's states exist: components on the stage manager's object.
    virtual void OnStageCreate(StageManager& stage) { (void)stage; }
    // Start, once the main camera is known: the services the run owns.
    virtual void OnStageStart(StageManager& stage, engine::Camera* mainCamera) {
        (void)stage;
        (void)mainCamera;
    }
    // The stage is a boss stage.
    virtual bool isBossStage() const { return false; }
    // Rides that carry Pom at the end of the run, for the mission result.
    virtual int fittedRideCount(const engine::World& world) const {
        (void)world;
        return 0;
    }
};
