/*
 * Keeps one current attach point for a circling pole. OnRelocate turns tracking on and sets a
 * starting point, Update moves it to the marker nearest the player, and OnStartKenobashi stops
 * that so SetAttachPosY can change the height without being overwritten.
 */
#include "actions/hair_line/guru_guru_pole.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

void GuruGuruPole::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_param", _paramPath);
    ar("_attachPosList", _attachPosList);
    ar("_poleTop", _poleTop);
    ar("_poleBottom", _poleBottom);
    ar("_camLookAt", _camLookAt);
}

void GuruGuruPole::OnStart() {
    // Tuning already given through SetParam is kept; the path is loaded only when there is none.
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<GuruGuruPoleParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("GuruGuruPole '" + name() + "': no tuning '" + _paramPath + "'");
    }
    if (_attachPosList.empty()) engine::Log::Dev("GuruGuruPole '" + name() + "': no attach marker; the pole itself is used");
    // The stage's player comes first; the first object tagged "Player" stands in when the stage
    // has none.
    engine::GameObject* player = StageManager::IsAlive() ? StageManager::Instance()->playerObject() : nullptr;
    if (player == nullptr) {
        const std::vector<engine::GameObject*> tagged = world().FindGameObjectsWithTag("Player");
        if (!tagged.empty()) player = tagged.front();
    }
    _player = engine::Ref<engine::GameObject>(player);
}

// Gives attachPos() a usable value before Update has found a player, and resumes tracking after a
// shot froze it.
void GuruGuruPole::OnRelocate() {
    _updateAttachPos = true;
    _curAttachPos = _attachPosList.empty() ? transform().position() : PositionOf(_attachPosList.front());
}

void GuruGuruPole::Update() {
    if (!_updateAttachPos) return;
    const engine::GameObject* player = _player.Get();
    if (player == nullptr) return;
    const engine::Vector3 p = player->transform().position();
    bool found = false;
    float best = 0.0f;
    // With no set marker in the list nothing is assigned, and the point from OnRelocate stays.
    for (const auto& marker : _attachPosList) {
        const engine::GameObject* m = marker.Get();
        if (m == nullptr) continue;
        const engine::Vector3 pos = m->transform().position();
        // Squared distances order the same as real ones, so no square root is needed.
        const float d = (pos - p).sqrMagnitude();
        // Strictly nearer only: the first of equal distances wins.
        if (!found || d < best) {
            found = true;
            best = d;
            _curAttachPos = pos;
        }
    }
}

// The factor turns degrees into radians. With the pole at x 5, z 1 and radius 2, an angle of 0
// gives (5, 3) and 90 gives (7, 1). Without tuning the radius is 0 and the result is the pole's
// own position.
void GuruGuruPole::GetPolePosXZFromRotInfo(float& x, float& z, float angleDeg) const {
    const float r = angleDeg * 0.017453292f;
    const float radius = _param != nullptr ? _param->rotRadius() : 0.0f;
    const engine::Vector3 pole = transform().position();
    x = pole.x + std::sin(r) * radius;
    z = pole.z + std::cos(r) * radius;
}
