/*
 * Runs a one-way sequence from hidden to warning to jumping out, driven by how far Pom's x still
 * is from the mole's. Update advances the state, and OnRelocate puts it back to hidden so that the
 * sequence can run again.
 */
#include "enemies/field/enemy_mogura.h"

#include "engine/core/serialization.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

void EnemyMogura::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_bodyObj", _bodyObj);
}

void EnemyMogura::OnCreate() {
    _param = LoadParam<EnemyMoguraParam>(_paramPath);
    SetupBasicBehavior();
}

void EnemyMogura::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
}

void EnemyMogura::OnRelocate() {
    _basicBehavior.OnRelocate();
    _state = State::WaitYochou;
    if (engine::GameObject* body = _bodyObj.Get()) body->SetActive(false);
}

void EnemyMogura::Update() {
    StageManager* stage = Stage();
    if (stage == nullptr || _param == nullptr) return;
    // The distance is signed, so it turns negative once Pom is past the mole. With thresholds 10
    // and 5, a first distance of 4 shows the warning this frame and the jump on the next.
    const float d = transform().position().x - stage->playerPosition().x;
    engine::Animator* first = _basicBehavior.anim().empty() ? nullptr : _basicBehavior.anim()[0].Get();
    if (_state == State::WaitYochou && d <= _param->_yochouDist) {
        _state = State::Yochou;
        if (engine::GameObject* body = _bodyObj.Get()) body->SetActive(true);
        if (first != nullptr) first->Play("Appear", 0);
    } else if (_state == State::Yochou && d <= _param->_tobidashiDist) {
        _state = State::Tobidashi;
        if (first != nullptr) first->Play("AppearEnd", 0);
        const std::string_view se = apperSe();
        if (!se.empty()) SoundPlayer::PlayAt(se, transform().position());
    }
}
