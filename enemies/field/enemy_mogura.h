// The pop-up mole: hidden until Pom's remaining distance falls to _yochouDist,
// then it shows its warning, and at _tobidashiDist it jumps out. One step a frame.
#pragma once

#include <string>
#include <string_view>

#include "enemies/field/roster_field_enemy.h"

class EnemyMoguraParam {
public:
    void Serialize(engine::Archive& ar) {
        ar("_yochouDist", _yochouDist);
        ar("_tobidashiDist", _tobidashiDist);
    }
    float _yochouDist = 0.0f;
    float _tobidashiDist = 0.0f;
};

class EnemyMogura : public RosterFieldEnemy {
public:
    enum class State : int { WaitYochou = 0, Yochou = 1, Tobidashi = 2 };

    EnemyMogura() : EnemyMogura("EnemyMogura") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    virtual std::string_view apperSe() const { return "SE_E_Mole_Appear"; }
    State state() const { return _state; }

protected:
    explicit EnemyMogura(std::string_view className) : RosterFieldEnemy(className) {}
    void OnRelocate() override;

private:
    std::string _paramPath;
    const EnemyMoguraParam* _param = nullptr;
    engine::Ref<engine::GameObject> _bodyObj;
    State _state = State::WaitYochou;
};
