// What the stage reads and calls of the player character. The player component
// implements it; the stage manager takes the first object tagged "Player" that
// carries one.
#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "foundation/nu/nu_math.h"
#include "common/player_type.h"
#include "common/pom_button_param.h"
#include "stage/resource/i_stage_resource_loader.h"

class IPlayerMoveSpdRatio;
class StageResourceManager;

class IStagePlayer {
public:
    virtual ~IStagePlayer() = default;

    // Starts loading the form's character model beside the stage's own resources;
    // the loader registers with `resources`. Null when the player has no model.
    virtual std::unique_ptr<IStageResourceLoader> StartResourceLoad(PlayerType form, StageResourceManager& resources) {
        (void)form;
        (void)resources;
        return nullptr;
    }
    // Prepares the player for the stage; called once after every loader finished.
    virtual void Initialize(PlayerType form, const PomButtonParam& buttonParam, IPlayerMoveSpdRatio* runRatio,
                            IPlayerMoveSpdRatio* jumpRatio, IStageResourceLoader* playerResLoader) = 0;
    virtual void SetReverseInputLayout(bool reverse) = 0;

    virtual engine::rx::Observable<int> onCoinChanged() const = 0;
    virtual engine::rx::Observable<int> onHappyChanged() const = 0;
    virtual engine::rx::Observable<int> onLifeChanged() const = 0;
    virtual engine::rx::Observable<bool> onJumpActionInputStatusChanged() const = 0;
    virtual engine::rx::Observable<bool> onKeActionInputStatusChanged() const = 0;

    virtual int maxKedamaShotCombo() const = 0;
    virtual bool receiveDamage() const = 0;
    virtual int happy() const = 0;
    virtual float happyRate() const = 0;
    virtual int actualHappy() const = 0;
    virtual int coin() const = 0;
    virtual float coinRate() const = 0;

    // moveParam.defaultSpdX of the player's tuning asset.
    virtual float defaultSpdX() const = 0;
    virtual float moveSpdRatio() const = 0;
    virtual float specialMoveSpdRatio() const = 0;

    virtual engine::Vector3 position() const = 0;
    // Where the feet are; the field gimmicks measure against it.
    virtual engine::Vector3 footPos() const { return position(); }
    // Standing on the ground.
    virtual bool isLanding() const { return false; }
    // Stumbling after running into a banana.
    virtual bool isStumble() const { return false; }
    // Downed: its life is spent or it fell; the down plays out.
    virtual bool isDead() const { return false; }
    // Moves Pom (transform and body) to a world point; the floors that carry him use it.
    virtual void SetPosition(engine::Vector2 pos) { (void)pos; }
    // The world box of the shot cursor range, and the position of its object.
    virtual Nu::Math::AABB cursorRangeWorldBox() const = 0;
    virtual engine::Vector3 cursorRangePosition() const = 0;
};
