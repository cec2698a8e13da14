/*
 * Shows one fire out of a set, picked by the horizontal offset to the player, and handles putting
 * it out. Start loads the level rules, collects the particle systems and calls Relocate, which
 * lights the fire and shows the first level. Update then swaps fires as the level changes. After
 * DeleteFire it only waits for the particles to die, until Relocate begins a new burn.
 */
#include "stage/hazard/takibi_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "stage/hazard/takibi.h"
#include "stage/manager/stage_manager.h"

void TakibiManager::Serialize(engine::Archive& ar) {
    ar("_takibis", _takibis);
    ar("_param", _paramPath);
    ar("_fireOn", _fireOn);
    ar("_fireOff", _fireOff);
}

Takibi* TakibiManager::takibi(TakibiParam::Level level) const {
    // The level is used directly as an index, so _takibis must be listed in level order; a level
    // outside the list yields null.
    const auto i = static_cast<std::size_t>(level);
    return i < _takibis.size() ? _takibis[i].Get() : nullptr;
}

void TakibiManager::Start() {
    if (!_paramPath.empty()) _param = engine::Resources::Load<TakibiParam>(_paramPath);
    if (_param == nullptr) engine::Log::Dev("TakibiManager '" + name() + "': no TakibiParam; the fire keeps one size");
    for (engine::ParticleSystem* p : engine::ParticleSystem::CollectUnder(gameObject(), true)) {
        _particles.emplace_back(p);
    }
    Relocate();
}

void TakibiManager::ShowLevel(TakibiParam::Level level) {
    if (Takibi* t = takibi(level)) t->SetVisible(true);
    // Recorded even when the level has no fire, so Update does not try the same level again each
    // frame.
    _prevVisibleLevel = level;
}

void TakibiManager::Relocate() {
    FireOn();
    // Hiding comes first for a reason: DeleteFire switches bodies off without changing isVisible,
    // and SetVisible ignores an unchanged value. Going through false lets the shown fire get its
    // simulation back.
    for (auto& t : _takibis) {
        if (Takibi* fire = t.Get()) fire->SetVisible(false);
    }
    const float x = transform().position().x;
    ShowLevel(_param != nullptr ? _param->CalcLevel(x) : TakibiParam::Level::Lv1);
    _isDeleteFire = false;
}

void TakibiManager::Update() {
    if (_isDeleteFire) {
        // The swap to _fireOff waits for the last live particle; with no particle systems it
        // happens on the first Update.
        if (!CheckAliveFire()) FireOff();
        return;
    }
    if (_param == nullptr || !StageManager::IsAlive()) return;
    const IStagePlayer* player = StageManager::Instance()->player();
    if (player == nullptr) return;
    // The offset is signed: a fire at x = 12 and a player at x = 7 give 5, swapped places give -5.
    const TakibiParam::Level level = _param->CalcLevel(transform().position().x - player->position().x);
    if (level == _prevVisibleLevel) return;
    if (Takibi* shown = takibi(_prevVisibleLevel)) shown->SetVisible(false);
    ShowLevel(level);
}

void TakibiManager::DeleteFire() {
    if (_isDeleteFire) return;
    _isDeleteFire = true;
    if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " fire out");
    for (auto& p : _particles) {
        if (engine::ParticleSystem* ps = p.Get()) ps->Stop();
    }
    // The bodies leave the simulation at once, while the remaining particles are still fading.
    SetAllRigidBodyVisible(false);
}

void TakibiManager::FireOn() {
    if (engine::GameObject* on = _fireOn.Get()) on->SetActive(true);
    if (engine::GameObject* off = _fireOff.Get()) off->SetActive(false);
}

void TakibiManager::FireOff() {
    if (engine::GameObject* on = _fireOn.Get()) on->SetActive(false);
    if (engine::GameObject* off = _fireOff.Get()) off->SetActive(true);
}

bool TakibiManager::CheckAliveFire() const {
    for (const auto& p : _particles) {
        if (const engine::ParticleSystem* ps = p.Get(); ps != nullptr && ps->IsAlive()) return true;
    }
    return false;
}

void TakibiManager::SetAllRigidBodyVisible(bool visible) {
    for (auto& t : _takibis) {
        if (Takibi* fire = t.Get()) fire->SetRigidBodyVisible(visible);
    }
}
