// Test-only stand-ins for the stage's neighbours: a player, a resource loader,
// a data root and an enemy. Included by stage tests only.
#pragma once

#include <string>

#include "common/i_backend_data_root.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "stage/camera/i_camera_follow_target.h"
#include "stage/event/i_enemy.h"
#include "stage/field/i_player_move_spd_ratio.h"
#include "stage/manager/i_stage_player.h"
#include "stage/resource/i_stage_resource_loader.h"

namespace stage_test {

// The player as the stage and its camera read it; position from its transform.
class TestStagePlayer final : public engine::Component, public IStagePlayer, public ICameraFollowTarget {
public:
    // Records what the stage passed and acts on none of it; the loader is left unnamed because it
    // is not used. The two ratio pointers are kept as given and not owned, so read them only while
    // the caller's objects live.
    void Initialize(PlayerType form, const PomButtonParam& buttonParam, IPlayerMoveSpdRatio* run,
                    IPlayerMoveSpdRatio* jump, IStageResourceLoader*) override {
        // The other fields keep just the latest call's values, so this count is what tells a
        // repeated Initialize from a single one.
        ++initializeCount;
        initializedForm = form;
        initializedLife = buttonParam.life();
        runRatio = run;
        jumpRatio = jump;
    }
    void SetReverseInputLayout(bool reverse) override { reverseInput = reverse; }

    // These streams carry only what a test sends through the matching Emit method; nothing in the
    // class publishes by itself.
    engine::rx::Observable<int> onCoinChanged() const override { return _coin.AsObservable(); }
    engine::rx::Observable<int> onHappyChanged() const override { return _happy.AsObservable(); }
    engine::rx::Observable<int> onLifeChanged() const override { return _life.AsObservable(); }
    engine::rx::Observable<bool> onJumpActionInputStatusChanged() const override { return _jump.AsObservable(); }
    engine::rx::Observable<bool> onKeActionInputStatusChanged() const override { return _ke.AsObservable(); }

    // Fixed figures that are not tied to the streams: after EmitCoin(5) a subscriber sees 5, while
    // coin() still returns 0.
    int maxKedamaShotCombo() const override { return 3; }
    bool receiveDamage() const override { return false; }
    int happy() const override { return 0; }
    float happyRate() const override { return 1.0f; }
    int actualHappy() const override { return 0; }
    int coin() const override { return 0; }
    float coinRate() const override { return 1.0f; }
    float defaultSpdX() const override { return 4.0f; }
    float moveSpdRatio() const override { return 1.0f; }
    float specialMoveSpdRatio() const override { return 1.0f; }
    // The single source of place for this double: the camera point, cursor point, foot box and
    // view box all derive from it, so moving the transform moves them together.
    engine::Vector3 position() const override { return transform().position(); }
    Nu::Math::AABB cursorRangeWorldBox() const override { return {}; }
    engine::Vector3 cursorRangePosition() const override { return position(); }

    // ICameraFollowTarget: standing still on the ground.
    engine::Vector2 moveVelocity() const override { return {}; }
    bool isBusyKenobashi() const override { return false; }
    // Must agree with isJumping and isFalling, which both return false; changing one of the three
    // alone would describe a contradictory state.
    bool isLanding() const override { return true; }
    bool isJumping() const override { return false; }
    bool isFalling() const override { return false; }
    ICameraKenobashiTarget* curKenobashiTarget() const override { return nullptr; }
    engine::Vector3 camFollowPosition() const override { return position(); }
    bool calcIdealYSelf() const override { return false; }
    // A box half a unit wide and high, resting on the position: at (2, 1) it runs from (1.75, 1)
    // to (2.25, 1.5).
    Nu::Math::AABB2D footCollision() const override {
        const engine::Vector3 p = position();
        return {p.x - 0.25f, p.y, p.x + 0.25f, p.y + 0.5f};
    }
    // One unit square on the same base line as the foot box, which it encloses: at (2, 1) it runs
    // from (1.5, 1) to (2.5, 2).
    Nu::Math::AABB2D viewVolume() const override {
        const engine::Vector3 p = position();
        return {p.x - 0.5f, p.y, p.x + 0.5f, p.y + 1.0f};
    }
    // Neither this stream nor onPolePull has an Emit method, so subscribers to them receive no
    // values.
    engine::rx::Observable<float> onWarp() const override { return _warp.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onPolePull() const override { return _polePull.AsObservable(); }

    // What the player's counters would publish.
    void EmitCoin(int v) { _coin.OnNext(v); }
    void EmitHappy(int v) { _happy.OnNext(v); }
    void EmitLife(int v) { _life.OnNext(v); }
    void EmitJumpInput(bool v) { _jump.OnNext(v); }
    void EmitKeInput(bool v) { _ke.OnNext(v); }

    void Serialize(engine::Archive&) {}

    // Null until Initialize has run.
    IPlayerMoveSpdRatio* runRatio = nullptr;
    IPlayerMoveSpdRatio* jumpRatio = nullptr;
    int initializeCount = 0;
    PlayerType initializedForm = PlayerType::Normal;
    int initializedLife = 0;
    // Starts true so that reading false proves SetReverseInputLayout(false) was called.
    bool reverseInput = true;

private:
    engine::rx::Subject<int> _coin, _happy, _life;
    engine::rx::Subject<bool> _jump, _ke;
    engine::rx::Subject<float> _warp;
    engine::rx::Subject<engine::rx::Unit> _polePull;
};

// A loader the test finishes (or fails) by hand.
class HeldLoader final : public IStageResourceLoader {
public:
    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }
    void Finish() { _loading = false; }
    // A failure also ends the loading, so code that waits on loading() gets out of its wait and
    // has to ask failed() to tell the two endings apart.
    void Fail() {
        _loading = false;
        _failed = true;
    }

private:
    bool _loading = true;
    bool _failed = false;
};

// A data root with no work to do: nothing publishes to _report, so a subscriber to onInitialized
// hears nothing from it.
class ReadyDataRoot final : public IBackendDataRoot {
public:
    engine::rx::Observable<DBResult> onInitialized() const override { return _report.AsObservable(); }
    void HandleInitial() override {}
    void Dispose() override {}

private:
    engine::rx::Subject<DBResult> _report;
};

class TestEnemy final : public engine::Component, public IEnemy {
public:
    // Returns a reference to the public field, so a test can rename the enemy at any time, even
    // after it has been handed to the stage.
    const std::string& enemyID() const override { return id; }
    bool dead() const override { return isDead; }
    engine::Vector3 stompEffectPos() const override { return transform().position(); }
    std::string id = "enemy01";
    bool isDead = false;
};

}  // namespace stage_test
