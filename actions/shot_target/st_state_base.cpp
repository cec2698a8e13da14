/*
 * Supplies what the shot target states share: settings loading, placement, visibility, chain rules
 * and access to the player. OnCreate records the local position that Relocate and
 * SetCalcParentPosition depend on, and Start fetches the player that the position and speed
 * queries read. Fit, cursor and chain areas are stored as offsets and turned into world positions
 * on request, so they follow the target as it moves.
 */
#include "actions/shot_target/st_state_base.h"

#include <algorithm>

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/nu/transform_util.h"
#include "foundation/nu/web_color.h"
#include "stage/manager/i_stage_player.h"
#include "stage/manager/stage_manager.h"

bool ST_StateBase::AndChains::CheckAllActive() const {
    // std::all_of is true for an empty range, so without this test a rule with no entries would
    // always hold.
    if (_list.empty()) return false;
    return std::all_of(_list.begin(), _list.end(), [](const engine::Ref<ST_StateBase>& r) {
        const ST_StateBase* s = r.Get();
        return s != nullptr && s->isActive();
    });
}

void ST_StateBase::AndChains::Serialize(engine::Archive& ar) { ar("_list", _list); }

ST_StateBase::ST_StateBase()
    : _fitSTGizmoColor(WebColor::orange()),
      _fitFTGizmoColor(WebColor::cyan()),
      _fitCursorGizmoColor(WebColor::magenta()),
      _playerChainGizmoColor(WebColor::blue()) {}

void ST_StateBase::Serialize(engine::Archive& ar) { SerializeBase(ar); }

void ST_StateBase::SerializeBase(engine::Archive& ar) {
    ar("_isActive", _isActive);
    ar("_isFitSuccessTarget", _isFitSuccessTarget);
    ar("_fitSTCenterOfs", _fitSTCenterOfs);
    ar("_fitSTRadius", _fitSTRadius);
    ar("_fitParticlePos", _fitParticlePos);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitScore", _fitScore);
    ar("_fitSuccessSE", _fitSuccessSE);
    ar("_fitSTGizmoColor", _fitSTGizmoColor);
    ar("_isFitFailureTarget", _isFitFailureTarget);
    ar("_fitFTCenterOfs", _fitFTCenterOfs);
    ar("_fitFTSize", _fitFTSize);
    ar("_fitFTRejectEffect", _fitFTRejectEffect);
    ar("_fitFailureSE", _fitFailureSE);
    ar("_fitFTGizmoColor", _fitFTGizmoColor);
    ar("_isFitCursorTarget", _isFitCursorTarget);
    ar("_fitCursorCenterOfs", _fitCursorCenterOfs);
    ar("_fitCursorSize", _fitCursorSize);
    ar("_fitCursorGizmoColor", _fitCursorGizmoColor);
    ar("_isPlayerChain", _isPlayerChain);
    ar("_playerChainCenterOfs", _playerChainCenterOfs);
    ar("_playerChainSize", _playerChainSize);
    ar("_fitPossibleSE", _fitPossibleSE);
    ar("_playerChainGizmoColor", _playerChainGizmoColor);
    ar("_isMove", _isMove);
    ar("_isSpeedInfluence", _isSpeedInfluence);
    ar("_MoveSE", _MoveSE);
    ar("_isChain", _isChain);
    ar("_chainList", _chainList);
    ar("_chainScore", _chainScore);
    ar("_fitChainSE", _fitChainSE);
}

void ST_StateBase::OnCreate() { _initLocalPosition = transform().localPosition(); }

void ST_StateBase::Start() {
    const bool stage = StageManager::IsAlive();
    // Without a stage the setting is switched off on this instance, and speedInfluence then
    // returns 1.
    if (_isSpeedInfluence) _isSpeedInfluence = stage;
    _player = stage ? engine::Ref<engine::GameObject>(StageManager::Instance()->playerObject())
                    : engine::Ref<engine::GameObject>();
}

float ST_StateBase::frameTime() const { return world().clock().deltaTime(); }

bool ST_StateBase::hasPlayer() const {
    const engine::GameObject* o = _player.Get();
    // The object alone is not enough: it must carry an IStagePlayer, the same condition under
    // which playerPosition gives a real position.
    return o != nullptr && o->GetComponent<IStagePlayer>() != nullptr;
}

engine::Vector3 ST_StateBase::playerPosition() const {
    const engine::GameObject* o = _player.Get();
    const IStagePlayer* p = o != nullptr ? o->GetComponent<IStagePlayer>() : nullptr;
    // The zero fallback looks just like a player standing at the origin, so callers that care must
    // ask hasPlayer first.
    return p != nullptr ? p->position() : engine::Vector3{};
}

void ST_StateBase::Relocate() { transform().SetLocalPosition(_initLocalPosition); }

void ST_StateBase::SetCalcParentPosition() {
    engine::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    // With an initial local position of (1, 0, 0) and this state at world (11, 2, 0), the parent
    // goes to (10, 2, 0). Moving the parent carries this state along too, until Relocate restores
    // its local position and it stands at (11, 2, 0) again. The sum is exact only for a parent
    // without rotation or scaling.
    parent->SetPosition(transform().position() - _initLocalPosition);
}

void ST_StateBase::SetActive(bool flag) {
    // Repeating the current value leaves the children untouched, even if something else changed
    // their visibility meanwhile.
    if (flag == _isActive) return;
    Nu::TransformUtil::SetChildsActive(transform(), flag);
    _isActive = flag;
}

bool ST_StateBase::CheckChain() const {
    if (!_isChain) return false;
    // An OR of ANDs: with the lists {A, B} and {C}, the chain holds when C is active, or when A
    // and B both are. An empty `_chainList` never holds.
    return std::any_of(_chainList.begin(), _chainList.end(), [](const AndChains& c) { return c.CheckAllActive(); });
}

engine::Transform* ST_StateBase::fitParticlePos() const {
    engine::GameObject* o = _fitParticlePos.Get();
    return o != nullptr ? &o->transform() : nullptr;
}

engine::Transform* ST_StateBase::fitTextPos() const {
    engine::GameObject* o = _fitTextPos.Get();
    return o != nullptr ? &o->transform() : nullptr;
}

engine::Vector3 ST_StateBase::playerChainCenter() const { return transform().position() + _playerChainCenterOfs; }

// The offset is added along world axes, so rotating or scaling the target does not turn or stretch
// it.
engine::Vector3 ST_StateBase::fitSTCenter() const { return transform().position() + _fitSTCenterOfs; }

engine::Vector3 ST_StateBase::fitCursorCenter() const { return transform().position() + _fitCursorCenterOfs; }

engine::Vector3 ST_StateBase::fitFTCenter() const { return transform().position() + _fitFTCenterOfs; }

float ST_StateBase::speedInfluence() const {
    if (!_isSpeedInfluence) return 1.0f;
    engine::GameObject* o = _player.Get();
    const IStagePlayer* p = o != nullptr ? o->GetComponent<IStagePlayer>() : nullptr;
    if (p == nullptr) return 1.0f;
    // A negative ratio becomes 0, so a mover that multiplies by this stops instead of reversing; a
    // ratio of 1.5 passes through unchanged.
    return std::max(0.0f, p->moveSpdRatio());
}

void ST_StateBase::SetFitSCCenter(const engine::Vector3& worldPos) {
    // Inverse of fitSTCenter. A world x of 7 with the target at 5 stores 2, so the centre moves on
    // to 8 when the target reaches 6.
    _fitSTCenterOfs = worldPos - transform().position();
}

void ST_StateBase::SetFitCursorCenter(const engine::Vector3& worldPos) {
    _fitCursorCenterOfs = worldPos - transform().position();
}
