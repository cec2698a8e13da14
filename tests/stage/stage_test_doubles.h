// Test-only stand-ins for the stage's neighbours: a player, a resource loader,
// a data root and an enemy. Included by stage tests only.
#pragma once

#include <string>

#include "data/backend/i_backend_data_root.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "stage/event/i_enemy.h"
#include "stage/manager/i_stage_player.h"
#include "stage/resource/i_stage_resource_loader.h"

namespace stage_test {

// The player as the stage reads it; position from its transform.
class TestStagePlayer final : public engine::Component, public IStagePlayer {
public:
    void Initialize(PlayerType form, const PomButtonParam& buttonParam, IPlayerMoveSpdRatio*, IPlayerMoveSpdRatio*,
                    IStageResourceLoader*) override {
        ++initializeCount;
        initializedForm = form;
        initializedLife = buttonParam.life();
    }
    void SetReverseInputLayout(bool reverse) override { reverseInput = reverse; }

    engine::rx::Observable<int> onCoinChanged() const override { return _coin.AsObservable(); }
    engine::rx::Observable<int> onHappyChanged() const override { return _happy.AsObservable(); }
    engine::rx::Observable<int> onLifeChanged() const override { return _life.AsObservable(); }
    engine::rx::Observable<bool> onJumpActionInputStatusChanged() const override { return _jump.AsObservable(); }
    engine::rx::Observable<bool> onKeActionInputStatusChanged() const override { return _ke.AsObservable(); }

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
    engine::Vector3 position() const override { return transform().position(); }
    Nu::Math::AABB cursorRangeWorldBox() const override { return {}; }
    engine::Vector3 cursorRangePosition() const override { return position(); }

    void Serialize(engine::Archive&) {}

    int initializeCount = 0;
    PlayerType initializedForm = PlayerType::Normal;
    int initializedLife = 0;
    bool reverseInput = true;

private:
    engine::rx::Subject<int> _coin, _happy, _life;
    engine::rx::Subject<bool> _jump, _ke;
};

// A loader the test finishes (or fails) by hand.
class HeldLoader final : public IStageResourceLoader {
public:
    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }
    void Finish() { _loading = false; }
    void Fail() {
        _loading = false;
        _failed = true;
    }

private:
    bool _loading = true;
    bool _failed = false;
};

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
    const std::string& enemyID() const override { return id; }
    bool dead() const override { return isDead; }
    std::string id = "enemy01";
    bool isDead = false;
};

}  // namespace stage_test
