/*
 * Runs a crab boss that keeps a horizontal offset from the player and acts through a state machine
 * of ten states. Start loads the data, fills the effect pools, creates the states and subscribes
 * to collisions and player events. Update first advances the offset animation, then lets the
 * current state place the boss, then measures its speed. Attack points, hits and events request
 * states through ChangeState, which may turn a request for Run into Dead or ChanceTime. Hits pass
 * through OnHit and DoDamage, which feed the hit points, the life display and the dizzy gauge.
 */
#include "enemies/boss/enemy_boss_crab.h"

#include <algorithm>
#include <cmath>

#include "actions/goal_fit/pom_goal_fit_form.h"
#include "enemies/base/enemy_effect_manager.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/boss/boss_stage_manager.h"
#include "enemies/boss/boss_stage_ui_view.h"
#include "enemies/boss/enemy_boss_change_down_gauge.h"
#include "enemies/boss/enemy_boss_crab_anim_manager.h"
#include "enemies/boss/enemy_boss_crab_bubble.h"
#include "enemies/damage/damage_calculator.h"
#include "engine/assets/curve_field.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween_manager.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/sound_resource_manager.h"
#include "engine/anim/animator.h"
#include "player/collision/field_collision.h"
#include "player/player.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/manager/stage_manager.h"

// ------------------------------------------------------------------ params

void EnemyBossCrabParam::ValueAnmParam::Serialize(engine::Archive& ar) {
    ar("_curve", _curve);
    ar("_value", _value);
    ar("_duration", _duration);
}
void EnemyBossCrabParam::SwingJumpParam::Serialize(engine::Archive& ar) {
    ar("_ofsYForStomp", _ofsYForStomp);
    ar("_swingJumpOfsXBackTime", _swingJumpOfsXBackTime);
}
void EnemyBossCrabParam::TackleParam::Serialize(engine::Archive& ar) {
    ar("_backPosOfsAnm", _backPosOfsAnm);
    ar("_tackleWaitDuration", _tackleWaitDuration);
    ar("_tacklePosOfsAnm", _tacklePosOfsAnm);
    ar("_comeBackWaitDuration", _comeBackWaitDuration);
    ar("_comeBackCurve", _comeBackCurve);
    ar("_comeBackFromOfsX", _comeBackFromOfsX);
    ar("_comeBackDuration", _comeBackDuration);
}
void EnemyBossCrabParam::BubbleParam::Serialize(engine::Archive& ar) {
    ar("_sideBubbleParam", _sideBubbleParam);
    ar("_upBubbleParam", _upBubbleParam);
    ar("_waitForBack", _waitForBack);
}
void EnemyBossCrabParam::KnockBackParam::Serialize(engine::Archive& ar) {
    ar("_jumpX", _jumpX);
    ar("_jumpTopY", _jumpTopY);
    ar("_numJump", _numJump);
    ar("_jumpDuration", _jumpDuration);
    ar("_backDuration", _backDuration);
}
void EnemyBossCrabParam::Serialize(engine::Archive& ar) {
    ar("_runOfsX", _runOfsX);
    ar("_swingJumpParam", _swingJumpParam);
    ar("_tackleParam", _tackleParam);
    ar("_bubbleAttackParam", _bubbleAttackParam);
    ar("_knockBackParam", _knockBackParam);
    ar("_knockBackParamForDashGate", _knockBackParamForDashGate);
}

// ------------------------------------------------------------------ attack point

void EnemyBossCrabAttackPoint::Data::ShotPattern::Serialize(engine::Archive& ar) {
    ar("_pattern", _pattern);
    ar("_weight", _weight);
}
void EnemyBossCrabAttackPoint::Data::Serialize(engine::Archive& ar) {
    ar("_attackType", _attackType);
    ar("_bubbleShotPattern", _bubbleShotPattern);
}
void EnemyBossCrabAttackPoint::Serialize(engine::Archive& ar) { ar("_attackData", _attackData); }

// Walks the running sum of the weights and takes the first entry whose sum reaches r. With weights
// 3, 1 and 6, draws 1 to 3 give the first pattern, 4 the second and 5 to 10 the third. A draw
// above the total falls back to the first entry. kNone is static so that the returned reference
// stays valid.
const std::string& EnemyBossCrabAttackPoint::Data::PatternForDraw(int r) const {
    static const std::string kNone;
    if (_bubbleShotPattern.empty()) return kNone;
    int sum = 0;
    for (const ShotPattern& p : _bubbleShotPattern) {
        sum += p._weight;
        if (sum >= r) return p._pattern;
    }
    return _bubbleShotPattern.front()._pattern;
}

// A single entry needs no draw, whatever its weight. Otherwise the weights are summed on the first
// call and the total is kept in this object, so weights changed after that call would not be
// counted.
const std::string& EnemyBossCrabAttackPoint::Data::GetBubbleShotPatternPath(engine::Random& random) {
    if (_bubbleShotPattern.size() == 1) return _bubbleShotPattern.front()._pattern;
    if (_firstTime) {
        _totalWeight = 0;
        for (const ShotPattern& p : _bubbleShotPattern) _totalWeight += p._weight;
        _firstTime = false;
    }
    if (_bubbleShotPattern.empty()) return PatternForDraw(0);
    // Draws start at 1 because a 0 would already match a leading entry of weight 0, which should
    // not be chosen.
    return PatternForDraw(random.Range(1, _totalWeight + 1));
}

// The point does not look at what touched it or at the boss's state; Attack decides whether the
// request is taken.
void EnemyBossCrabAttackPoint::OnTriggerEnter2D(engine::Collider2D&) {
    if (EnemyBossCrab* boss = BossStageManager::IsAlive() ? BossStageManager::Instance()->boss() : nullptr) {
        boss->Attack(_attackData);
    }
}

// ------------------------------------------------------------------ states

namespace {

using OwnerState = EnemyBossCrab::OwnerState;

float Dt(const EnemyBossCrab& b) { return b.world().clock().deltaTime(); }

// Waits beside the player until the first move starts the fight. The subscription is held only
// between OnEntry and OnExit, so a later player move cannot force the boss back to Run out of
// another state.
class StateIdle final : public IBossState {
public:
    explicit StateIdle(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        if (GameEventDispatcher* hub = _o.gameEvent()) {
            _sub = hub->onPlayerMoveStart().Subscribe([this](engine::rx::Unit) { _o.ChangeState(OwnerState::Run); });
        }
    }
    void OnExit() override { _sub.Dispose(); }
    void OnUpdate() override { _o.SetXPosByOfs(_o.posOfsX()); }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
    engine::rx::Subscription _sub;
};

// The state the others return to, and one of the two from which an attack point can start an
// attack.
class StateRun final : public IBossState {
public:
    explicit StateRun(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        if (EnemyBossCrabAnimManager* a = _o.anmManager()) a->StartMove();
        _o.PlayWalkEffect(true);
    }
    void OnExit() override {}
    void OnUpdate() override {
        _o.SetXPosByOfs(_o.posOfsX());
        // ChangeState makes the same test when Run is requested, but the gauge may fill, or the
        // player become ready, while the boss is already running, so it is repeated here.
        EnemyBossChangeDownGauge* g = _o.changeGauge();
        if (g != nullptr && g->chanceTimeAvailable()) _o.ChangeState(OwnerState::ChanceTime);
    }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
};

// One tackle in five steps: draw back, wait, lunge, wait, return. The moving steps end when the
// offset animation is no longer busy, the waiting steps when _timer runs out, and OnUpdate passes
// at most one step per frame.
class StateTackle final : public IBossState {
public:
    enum class Sub { Back, TackleWait, Tackle, ComeBackWait, ComeBack };
    explicit StateTackle(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        _sub = Sub::Back;
        _o.StartOfsXAnm(_o.param()._tackleParam._backPosOfsAnm);
    }
    // OnDamage may have switched the scissors off during the tackle; without this they would stay
    // off in the states that follow.
    void OnExit() override { _o.SetHasamiHitEnable(true); }
    void OnUpdate() override {
        const EnemyBossCrabParam::TackleParam& p = _o.param()._tackleParam;
        // EnemyBossCrab::Update has already advanced the offset animation in this frame, so the
        // boss is placed with the fresh value before the step is examined.
        _o.SetXPosByOfs(_o.posOfsX());
        switch (_sub) {
            case Sub::Back:
                if (_o.isBusyOfsXAnm()) break;
                _sub = Sub::TackleWait;
                _timer = p._tackleWaitDuration;
                break;
            case Sub::TackleWait:
                _timer -= Dt(_o);
                if (_timer > 0.0f) break;
                _sub = Sub::Tackle;
                if (EnemyBossCrabAnimManager* a = _o.anmManager()) {
                    // An upward-tackle point plays the downward swing, and the other way round.
                    if (_o.latestAttackData()._attackType == EnemyBossCrabAttackPoint::Type::UpwardTackle) {
                        a->StartDownwardTackle();
                    } else {
                        a->StartUpwardTackle();
                    }
                }
                _o.StartOfsXAnm(p._tacklePosOfsAnm);
                break;
            case Sub::Tackle:
                if (_o.isBusyOfsXAnm()) break;
                _sub = Sub::ComeBackWait;
                _timer = p._comeBackWaitDuration;
                break;
            case Sub::ComeBackWait: {
                _timer -= Dt(_o);
                if (_timer > 0.0f) break;
                _sub = Sub::ComeBack;
                if (EnemyBossCrabAnimManager* a = _o.anmManager()) a->StartMove();
                EnemyBossCrabParam::ValueAnmParam back;
                back._curve = p._comeBackCurve;
                back._value = _o.param()._runOfsX;
                back._duration = p._comeBackDuration;
                // The offset jumps to the come-back start before the animation begins, because
                // StartOfsXAnm takes the current value as its starting point. From there the boss
                // eases to the running offset.
                _o.SetPosOfsX(p._comeBackFromOfsX);
                // StartOfsXAnm passes on the address of the curve, so the values are copied into a
                // member that outlives this call; the local would be gone by the next frame.
                _comeBack = back;
                _o.StartOfsXAnm(_comeBack);
                break;
            }
            case Sub::ComeBack:
                if (!_o.isBusyOfsXAnm()) _o.ChangeState(OwnerState::Run);
                break;
        }
    }
    void OnFixedUpdate() override {}
    // Once hurt during a tackle, the boss cannot hit with its scissors for the rest of it; OnExit
    // gives them back.
    void OnDamage(bool) override { _o.SetHasamiHitEnable(false); }

private:
    EnemyBossCrab& _o;
    Sub _sub = Sub::Back;
    float _timer = 0.0f;
    EnemyBossCrabParam::ValueAnmParam _comeBack;
};

// Fires the shots of one pattern. OnUpdate counts down the interval and starts the shot animation,
// the animation's event calls OnBubbleShot, and that either starts the next interval or the final
// wait. No timer covers WaitShotAnm: within this state only the event moves it on.
class StateBubble final : public IBossState {
public:
    enum class Sub { WaiteShot, WaitShotAnm, WaitForBack };
    explicit StateBubble(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        const std::string& path = _o.latestAttackData().GetBubbleShotPatternPath(_o.world().random());
        // A pattern that is absent is only noted here and handled in OnUpdate. Asking for Run
        // inside OnEntry would not work, since the outer ChangeState writes its own state to
        // _state after OnEntry returns.
        _pattern = path.empty() ? nullptr : engine::Resources::Load<EnemyBossCrabBubbleShotPattern>(path);
        _curShotIdx = 0;
        _sub = Sub::WaiteShot;
        _timer = _pattern != nullptr ? _pattern->_shotInterval : 0.0f;
        if (EnemyBossCrabAnimManager* a = _o.anmManager()) {
            _disposer = a->onBubbleShot().Subscribe([this](engine::rx::Unit) { OnBubbleShot(); });
        }
    }
    void OnExit() override { _disposer.Dispose(); }
    void OnUpdate() override {
        _o.SetXPosByOfs(_o.posOfsX());
        if (_pattern == nullptr || _pattern->_shotTable.empty()) {
            // No pattern: no attack.
            _o.ChangeState(OwnerState::Run);
            return;
        }
        switch (_sub) {
            case Sub::WaiteShot:
                _timer -= Dt(_o);
                if (_timer > 0.0f) break;
                if (EnemyBossCrabAnimManager* a = _o.anmManager()) a->StartBubbleAttack();
                _sub = Sub::WaitShotAnm;
                break;
            case Sub::WaitShotAnm: break;
            case Sub::WaitForBack:
                _timer -= Dt(_o);
                if (_timer <= 0.0f) _o.ChangeState(OwnerState::Run);
                break;
        }
    }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

    void OnBubbleShot() {
        // Shot events that arrive after the table is used up are ignored, which keeps the index in
        // range.
        if (_pattern == nullptr || _curShotIdx >= static_cast<int>(_pattern->_shotTable.size())) return;
        Shot(_pattern->_shotTable[static_cast<std::size_t>(_curShotIdx)]);
        // The index advances even when no bubble was free, so a skipped shot still counts. With a
        // table of three, the third event brings the index to 3 and starts the wait before Run.
        _curShotIdx += 1;
        if (_curShotIdx == static_cast<int>(_pattern->_shotTable.size())) {
            _sub = Sub::WaitForBack;
            _timer = _o.param()._bubbleAttackParam._waitForBack;
        } else {
            _sub = Sub::WaiteShot;
            _timer = _pattern->_shotInterval;
        }
    }

private:
    void Shot(EnemyBossCrabBubbleShotPattern::Dir dir) {
        const EnemyBossCrabParam::BubbleParam& p = _o.param()._bubbleAttackParam;
        // Only Up has its own parameters; any other direction uses the side ones.
        const std::string& path = dir == EnemyBossCrabBubbleShotPattern::Dir::Up ? p._upBubbleParam : p._sideBubbleParam;
        const auto* bubbleParam = engine::Resources::Load<EnemyBossCrabBubbleParam>(path);
        EnemyBossCrabBubble* bubble = _o.TakeBubble();
        // Every bubble in use: this shot is skipped.
        if (bubble == nullptr) return;
        bubble->Shot(_o.player(), bubbleParam, _o.enemyParam(), _o.bubbleShotPoint());
    }

    EnemyBossCrab& _o;
    const EnemyBossCrabBubbleShotPattern* _pattern = nullptr;
    float _timer = 0.0f;
    int _curShotIdx = 0;
    Sub _sub = Sub::WaiteShot;
    engine::rx::Subscription _disposer;
};

// Closes the gap to the player during a swing jump. While the player falls, the offset shrinks
// with the height of the feet; a hit then sends it back to the running offset. Until that hit the
// state keeps its own _ofsX and does not use the boss's offset animation.
class StateSwingJump final : public IBossState {
public:
    enum class Sub { MoveWait, ToOfsZero, ToOfsBack };
    explicit StateSwingJump(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        _sub = Sub::MoveWait;
        // Starting from the present offset keeps the boss from jumping sideways when the state
        // begins.
        _ofsX = _o.posOfsX();
        _ofsXSpd = 0.0f;
        // The event comes from OnHit, which publishes hits from the body and scissor colliders
        // alike, so any of them starts the way back.
        _disposer = _o.onHitPlayer().Subscribe([this](const EnemyCollision::Result&) {
            _sub = Sub::ToOfsBack;
            EnemyBossCrabParam::ValueAnmParam back;
            back._curve = _o.linerAnmCurve();
            back._value = _o.param()._runOfsX;
            back._duration = _o.param()._swingJumpParam._swingJumpOfsXBackTime;
            // The boss's offset animation has not followed _ofsX during the fall, so it is set to
            // that value first; otherwise the return would start from an outdated offset.
            _o.SetPosOfsX(_ofsX);
            _back = back;
            _o.StartOfsXAnm(_back);
        });
    }
    void OnExit() override { _disposer.Dispose(); }
    void OnUpdate() override {
        Player* player = _o.player();
        const float dt = Dt(_o);
        switch (_sub) {
            case Sub::MoveWait:
                if (player != nullptr && player->isFalling()) {
                    _sub = Sub::ToOfsZero;
                    // The foot height at the first falling frame is fixed as the top of the range;
                    // the stomp line below it is read again in each frame.
                    _fallStartPomFootPosY = player->footPosY();
                }
                break;
            case Sub::ToOfsZero: {
                // The speed further down is divided by dt, so a frame without time keeps the old
                // offset. The call after the switch still places the boss.
                if (player == nullptr || dt <= 0.0f) break;
                const float line = _o.stompPointPos().y + _o.param()._swingJumpParam._ofsYForStomp;
                const float span = _fallStartPomFootPosY - line;
                // The fraction of the fall still to go. With a start at 5, a line at 1 and feet at
                // 2, t is (2 - 1) / 4 = 0.25, so a running offset of 8 becomes 2. At or below the
                // line it is 0, and a span of 0 also gives 0 instead of a division by zero.
                const float t = span != 0.0f ? std::clamp((player->footPosY() - line) / span, 0.0f, 1.0f) : 0.0f;
                float o = _o.param()._runOfsX * t;
                // When the new offset is not smaller than the current one, the speed of the last
                // step is added. With both at 2, a speed of -10 and a dt of 0.1, the result is 1.
                // The max below keeps the boss from passing the player.
                if (o >= _ofsX) o += _ofsXSpd * dt;
                const float n = std::max(0.0f, o);
                _ofsXSpd = (n - _ofsX) / dt;
                _ofsX = n;
                break;
            }
            case Sub::ToOfsBack:
                _ofsX = _o.posOfsX();
                if (!_o.isBusyOfsXAnm()) {
                    // The final offset is applied before the change, and the return skips the
                    // placement after the switch, which would otherwise run once this state has
                    // been left.
                    _o.SetXPosByOfs(_ofsX);
                    _o.ChangeState(OwnerState::Run);
                    return;
                }
                break;
        }
        _o.SetXPosByOfs(_ofsX);
    }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
    Sub _sub = Sub::MoveWait;
    float _fallStartPomFootPosY = 0.0f;
    float _ofsXSpd = 0.0f;
    float _ofsX = 0.0f;
    EnemyBossCrabParam::ValueAnmParam _back;
    engine::rx::Subscription _disposer;
};

// Two motions run side by side: a tween sequence makes the local root hop and slide back, while
// the offset animation brings the boss itself to the running offset. The end of the sequence, not
// that of the offset, asks for Run.
class StateKnockBack final : public IBossState {
public:
    explicit StateKnockBack(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        // ChangeState stores the state being left before it enters this one, so prevState()
        // already names the state in which the blow landed.
        const EnemyBossCrabParam::KnockBackParam& p =
            _o.prevState() == OwnerState::DashGate ? _o.param()._knockBackParamForDashGate : _o.param()._knockBackParam;
        engine::GameObject* root = _o.localRoot();
        if (!_sequence.isActive() && root != nullptr) {
            engine::Transform& t = root->transform();
            const float y0 = t.localPosition().y;
            engine::TweenManager& tweens = engine::TweenManager::Of(_o.world());
            _sequence = tweens.CreateSequence();
            _sequence.Append(tweens.LocalJump(t, engine::Vector3(p._jumpX, -y0, 0.0f), p._jumpTopY, p._numJump,
                                              p._jumpDuration));
            // The second leg brings the root's local x back to 0, so that the visible body lines
            // up with the boss object again.
            _sequence.Append(tweens.LocalMoveX(t, 0.0f, p._backDuration));
            _sequence.SetLink(&_o.gameObject());
            _sequence.OnComplete([this] {
                // The handle is cleared before the change of state, so that OnExit does not find a
                // sequence to kill while its own completion is still running.
                _sequence = {};
                _o.ChangeState(OwnerState::Run);
            });
        }
        _anm._curve = _o.linerAnmCurve();
        _anm._value = _o.param()._runOfsX;
        _anm._duration = p._jumpDuration;
        _o.StartOfsXAnm(_anm);
        _o.PlayWalkEffect(false);
        // The boss begins on the ground. Starting with true keeps that first contact from being
        // taken for a landing.
        _landing = true;
    }
    void OnExit() override {
        if (_sequence.isActive()) {
            engine::SequenceHandle s = _sequence;
            _sequence = {};
            // The callback is removed before Kill so that it cannot ask for Run in the middle of
            // the state change that is ending this knock back.
            s.OnComplete(nullptr);
            s.Kill(true);
        }
        // The walk effect was stopped on entry and comes back only for a boss with hit points
        // left.
        if (_o.hp() > 0) _o.PlayWalkEffect(true);
    }
    void OnUpdate() override {
        bool hit = false;
        if (engine::GameObject* root = _o.localRoot()) {
            const engine::Vector3 p = root->transform().position();
            hit = static_cast<bool>(FieldCollision::Raycast(engine::Vector2(p.x, p.y), engine::Vector2(0.0f, -1.0f), 0.05f));
        }
        // A landing is the step from no ground to ground. Ray results of true, false, false, true
        // play the effect once, on the last of them.
        if (hit && !_landing) _o.PlayLandEffect();
        _o.SetXPosByOfs(_o.posOfsX());
        _landing = hit;
    }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
    engine::SequenceHandle _sequence;
    EnemyBossCrabParam::ValueAnmParam _anm;
    bool _landing = false;
};

// The boss stops following the player here and coasts. Because Update measures the speed from the
// distance just moved, each frame passes the same speed to the next and the boss keeps the pace it
// had on entry.
class StateDashGate final : public IBossState {
public:
    explicit StateDashGate(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override { _o.SetHasamiAttribute(EnemyCollisionTester::Attribute::Normal); }
    void OnExit() override {
        _o.SetHasamiAttribute(EnemyCollisionTester::Attribute::TogeWhole);
        // The boss has moved on its own, so the stored offset no longer fits. It is worked out
        // again from the real positions: a boss at 30 and a player at 22 give 8, and the next
        // state carries on from there without a jump.
        if (Player* p = _o.player()) _o.SetPosOfsX(_o.transform().position().x - p->position().x);
    }
    void OnUpdate() override {
        engine::Vector3 pos = _o.transform().position();
        pos.x += _o.moveSpd() * Dt(_o);
        _o.transform().SetPosition(pos);
    }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
};

// Waits, still following the player, until the player can start the final sequence, then sets it
// off once. Later steps come from events: the animation reports when the fit is ready, and the
// goal event shows the fitted form and moves the camera.
class StateDead final : public IBossState {
public:
    explicit StateDead(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override { _down = false; }
    void OnExit() override { _disposers.Clear(); }
    void OnUpdate() override {
        if (_down) return;
        _o.SetXPosByOfs(_o.posOfsX());
        Player* player = _o.player();
        if (player == nullptr || !player->canStartDownBoss()) return;
        GameEventDispatcher* hub = _o.gameEvent();
        if (EnemyBossChangeDownGauge* g = _o.changeGauge()) g->Restart();
        EnemyBossCrabAnimManager* a = _o.anmManager();
        if (a != nullptr && hub != nullptr) {
            // Subscribed before StartLose, so an event raised during that call is heard as well.
            _disposers.Add(a->onFITReady().Subscribe([hub](engine::rx::Unit) { hub->OnNextReadyBossFit(); }));
        }
        if (hub != nullptr) hub->OnNextStartBossDown();
        if (a != nullptr) a->StartLose();
        SoundPlayer::PlayAt("SE_E_BossKani_Dead", _o.transform().position());
        _o.SetSimulated(false);
        if (hub != nullptr) {
            EnemyBossCrab* boss = &_o;
            // The lambda holds plain pointers to the boss and the event hub; the subscription is
            // dropped in OnExit.
            _disposers.Add(hub->onFitGoal().Subscribe([boss, hub](engine::rx::Unit) {
                boss->ShowGoalFit();
                if (EnemyBossCrabAnimManager* m = boss->anmManager()) m->Fit();
                hub->OnNextCamMoveToPostGoalFit(boss->camLookAtPostFit());
            }));
            hub->OnNextCamMoveToGoalFit(_o.camLookAtPreFit());
        }
        _o.PlayWalkEffect(false);
        // From now on OnUpdate returns at once, which keeps the sequence from starting twice and
        // holds the boss where it fell.
        _down = true;
    }
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
    bool _down = false;
    engine::rx::DisposeBag _disposers;
};

// Holds the boss still while the chance attack plays out. When the attack is complete the recovery
// animation starts and the gauge is emptied; when the animation reports recovery, the boss returns
// to Run. OnUpdate is empty, so the boss does not follow the player meanwhile.
class StateChanceTime final : public IBossState {
public:
    explicit StateChanceTime(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        EnemyBossCrabAnimManager* a = _o.anmManager();
        GameEventDispatcher* hub = _o.gameEvent();
        if (a != nullptr) a->StartChanceTime();
        if (hub != nullptr) hub->OnNextStartChanceTime();
        if (a != nullptr && hub != nullptr) {
            _disposers.Add(a->onChanceTimeDown().Subscribe([hub](engine::rx::Unit) { hub->OnNextDownChanceTime(); }));
            _disposers.Add(a->onRecoverChanceTime().Subscribe([this, hub](engine::rx::Unit) {
                hub->OnNextRecoverChanceTime();
                _o.ChangeState(OwnerState::Run);
            }));
        }
        if (hub != nullptr) {
            _disposers.Add(hub->onCompleteChanceAttack().Subscribe([this](engine::rx::Unit) {
                if (EnemyBossCrabAnimManager* m = _o.anmManager()) m->StartChanceTimeRecover();
                // The gauge must be empty before recovery asks for Run. With a full gauge,
                // ChangeState could turn that request straight into another chance time.
                if (EnemyBossChangeDownGauge* g = _o.changeGauge()) g->Restart();
            }));
        }
        _o.SetBodyForChanceTime(true);
        _o.PlayWalkEffect(false);
    }
    void OnExit() override {
        // Undoes the collider swap made on entry, so the normal body and the scissors take part in
        // collisions again.
        _o.SetBodyForChanceTime(false);
        _disposers.Clear();
    }
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
    engine::rx::DisposeBag _disposers;
};

// The player is down: the boss plays its win animation and stays put. Nothing in this state asks
// for another one.
class StateWin final : public IBossState {
public:
    explicit StateWin(EnemyBossCrab& o) : _o(o) {}
    void OnEntry() override {
        if (EnemyBossCrabAnimManager* a = _o.anmManager()) a->StartWin();
        if (EnemyBossChangeDownGauge* g = _o.changeGauge()) g->Restart();
    }
    void OnExit() override {}
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    void OnDamage(bool) override {}

private:
    EnemyBossCrab& _o;
};

}  // namespace

// ------------------------------------------------------------------ boss

EnemyBossCrab::EnemyBossCrab() = default;
EnemyBossCrab::~EnemyBossCrab() = default;

void EnemyBossCrab::Serialize(engine::Archive& ar) {
    ar("_rigidBody", _rigidBody);
    // The archive stores a path under this key; Start loads the object it names.
    ar("_param", _paramPath);
    ar("_bubbleBaseObj", _bubbleBaseObj);
    ar("_bubbleShotPoint", _bubbleShotPoint);
    ar("_stompPoint", _stompPoint);
    ar("_chanceTimeStompPos", _chanceTimeStompPos);
    ar("_localRoot", _localRoot);
    ar("_damageEffectPos", _damageEffectPos);
    ar("_damageEffectPosChangeTime", _damageEffectPosChangeTime);
    ar("_anmManager", _anmManager);
    ar("_autoJumpStartPosX", _autoJumpStartPosX);
    ar("_autoJumpTopY", _autoJumpTopY);
    ar("_fitPos", _fitPos);
    ar("_camLookAtPreFit", _camLookAtPreFit);
    ar("_camLookAtPostFit", _camLookAtPostFit);
    ar("_attackPosNormal", _attackPosNormal);
    ar("_attackPosChanceTime", _attackPosChanceTime);
    ar("_normalBodyCol", _normalBodyCol);
    ar("_chanceTimeBodyCol", _chanceTimeBodyCol);
    ar("_hasamiRightCol", _hasamiRightCol);
    ar("_hasamiLeftCol", _hasamiLeftCol);
    ar("_walkEffect", _walkEffect);
    ar("_landEffect", _landEffect);
    ar("_scissorHitEffect", _scissorHitEffect);
    ar("_goalFitEffect", _goalFitEffect);
    ar("_goalFitPom", _goalFitPom);
    ar("_audioSourceTransform", _audioSourceTransform);
    ar("_changeGauge", _changeGauge);
}

// Falls back to a default object, so the states can read parameters without a null check even when
// none were loaded.
const EnemyBossCrabParam& EnemyBossCrab::param() const {
    static const EnemyBossCrabParam kNone;
    return _param != nullptr ? *_param : kNone;
}

EnemyBossChangeDownGauge* EnemyBossCrab::changeGauge() const { return _changeGauge.Get(); }
EnemyBossCrabAnimManager* EnemyBossCrab::anmManager() const { return _anmManager.Get(); }

Player* EnemyBossCrab::player() const {
    return StageManager::IsAlive() ? dynamic_cast<Player*>(StageManager::Instance()->player()) : nullptr;
}

namespace {
// A marker object that is not set is replaced by the boss's own position, so callers get a usable
// point in either case.
engine::Vector3 PosOf(const engine::Ref<engine::GameObject>& o, const engine::Transform& fallback) {
    const engine::GameObject* g = o.Get();
    return g != nullptr ? g->transform().position() : fallback.position();
}
}  // namespace

// The target point depends on the state, so a caller that keeps the result across a change into or
// out of ChanceTime holds an old point.
engine::Vector3 EnemyBossCrab::attackPos() const {
    return PosOf(_state == OwnerState::ChanceTime ? _attackPosChanceTime : _attackPosNormal, transform());
}
engine::Transform* EnemyBossCrab::attackPosTransform() {
    engine::GameObject* o = (_state == OwnerState::ChanceTime ? _attackPosChanceTime : _attackPosNormal).Get();
    return o != nullptr ? &o->transform() : &transform();
}
engine::Vector3 EnemyBossCrab::chanceTimeStompPos() const { return PosOf(_chanceTimeStompPos, transform()); }
float EnemyBossCrab::autoJumpStartPosX() const { return PosOf(_autoJumpStartPosX, transform()).x; }
float EnemyBossCrab::autoJumpTopY() const { return PosOf(_autoJumpTopY, transform()).y; }
engine::Vector3 EnemyBossCrab::autoJumpEndPos() const { return PosOf(_fitPos, transform()); }
engine::Vector3 EnemyBossCrab::stompPointPos() const { return PosOf(_stompPoint, transform()); }
engine::Vector3 EnemyBossCrab::camLookAtPreFit() const { return PosOf(_camLookAtPreFit, transform()); }
engine::Vector3 EnemyBossCrab::camLookAtPostFit() const { return PosOf(_camLookAtPostFit, transform()); }
engine::Vector2 EnemyBossCrab::bubbleShotPoint() const {
    const engine::Vector3 p = PosOf(_bubbleShotPoint, transform());
    return engine::Vector2(p.x, p.y);
}

float EnemyBossCrab::hpRate() const {
    const int life = _enemyParam.life();
    // The casts avoid integer division: 30 of 120 gives 0.25 rather than 0. A life of 0 gives 0
    // instead of a division by zero.
    return life > 0 ? static_cast<float>(_hp) / static_cast<float>(life) : 0.0f;
}

void EnemyBossCrab::Start() {
    EnemyStage* stage = EnemyStage::Current();
    const MstEnemyData* master = stage != nullptr ? stage->enemyMaster() : nullptr;
    const std::string episode = stage != nullptr ? stage->episodeId() : std::string();
    const MstEnemyData::Data* data = master != nullptr ? master->GetData(kEnemyId, episode) : nullptr;
    _enemyParam = data != nullptr ? data->data() : MstEnemyData::Param{};
    // An inert boss keeps its states and still follows the player, but Attack, OnHit and
    // OnReceiveShotFitAttack leave it unharmed and idle in combat. ChangeState also checks the
    // flag, since its 0 hit points would otherwise turn Run into Dead.
    _inert = data == nullptr || _enemyParam.life() <= 0;
    if (_inert) {
        engine::Log::Dev("EnemyBossCrab: " + std::string(data == nullptr ? "no master row" : "a life of 0") + " for (" +
                         kEnemyId + ", " + episode + "); the boss stays inert");
    }
    if (!_paramPath.empty()) {
        _param = engine::Resources::Load<EnemyBossCrabParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("EnemyBossCrab: cannot load " + _paramPath);
    }
    if (SoundResourceManager* sounds = SoundResourceManager::Instance()) {
        _disposers.Add(sounds->LoadSoundBankAsync("E_BossKani").Subscribe([](engine::rx::Unit) {}));
    }
    if (EnemyBossCrabAnimManager* a = _anmManager.Get()) {
        a->SetAudioSourceTransform(_audioSourceTransform.Get() != nullptr ? _audioSourceTransform.Get() : &gameObject());
    }
    if (PomGoalFitForm* f = _goalFitPom.Get()) f->gameObject().SetActive(false);
    if (engine::GameObject* fx = _goalFitEffect.Get()) fx->SetActive(false);
    // Only one of the two bodies may be hit at a time; this one waits for SetBodyForChanceTime.
    if (EnemyCollision* c = _chanceTimeBodyCol.Get()) c->SetHitEnable(false);

    _gameEvent = stage != nullptr ? stage->gameEvent() : nullptr;
    if (BossStageManager::IsAlive()) BossStageManager::Instance()->RegisterBoss(this);
    _hp = _enemyParam.life();

    // All four colliders share one handler, which tells the scissors from the bodies by comparing
    // pointers.
    for (const engine::Ref<EnemyCollision>* ref : {&_normalBodyCol, &_chanceTimeBodyCol, &_hasamiLeftCol, &_hasamiRightCol}) {
        if (EnemyCollision* c = ref->Get()) {
            _disposers.Add(c->onHit().Subscribe([this](const EnemyCollision::Result& r) { OnHit(r); }));
        }
    }

    if (engine::GameObject* base = _bubbleBaseObj.Get()) {
        // The template is switched off before it is copied and serves only as a source. In both
        // pools an inactive object counts as free.
        base->SetActive(false);
        for (int i = 0; i < kBubblePoolNum; ++i) {
            engine::GameObject* copy = engine::Instantiate(*base, &transform(), true);
            copy->SetActive(false);
            _bubblePool.emplace_back(copy);
        }
    }
    // Has to come after the parameters are loaded, because Idle places the boss with this offset
    // from its first update.
    _posOfsXAnm.Set(param()._runOfsX);
    if (engine::ParticleSystem* land = _landEffect.Get()) {
        engine::Transform* parent = land->transform().parent();
        for (int i = 0; i < kLandEffectPoolNum; ++i) {
            engine::GameObject* copy = engine::Instantiate(land->gameObject(), parent, false);
            copy->SetActive(false);
            _landEffectPool.emplace_back(copy);
        }
    }

    // ChangeState uses the numeric value of OwnerState as the index, so the order here must match
    // the enumeration. A new state needs its place in both.
    _states[0] = std::make_unique<StateIdle>(*this);
    _states[1] = std::make_unique<StateRun>(*this);
    _states[2] = std::make_unique<StateTackle>(*this);
    _states[3] = std::make_unique<StateBubble>(*this);
    _states[4] = std::make_unique<StateSwingJump>(*this);
    _states[5] = std::make_unique<StateKnockBack>(*this);
    _states[6] = std::make_unique<StateDashGate>(*this);
    _states[7] = std::make_unique<StateDead>(*this);
    _states[8] = std::make_unique<StateChanceTime>(*this);
    _states[9] = std::make_unique<StateWin>(*this);
    // Must be set before the first ChangeState, which does nothing until then, and after the array
    // is filled, since Update relies on the states.
    _started = true;
    ChangeState(OwnerState::Idle);

    if (Player* p = player()) {
        _disposers.Add(p->onSwingJump().Subscribe([this](engine::rx::Unit) { ChangeState(OwnerState::SwingJump); }));
        _disposers.Add(p->onStartDashGate().Subscribe([this](engine::rx::Unit) { ChangeState(OwnerState::DashGate); }));
    }
    if (_gameEvent != nullptr) {
        _disposers.Add(_gameEvent->onDownPlayer().Subscribe(
            [this](GameEventDispatcher::DownType) { ChangeState(OwnerState::Win); }));
    }
}

// The single way to switch states. Run is treated as a request: a boss without hit points goes to
// Dead, one with a full gauge and a ready player to ChanceTime, and only otherwise does it run.
// Death is tested first, so 0 hit points with a full gauge means Dead. Other targets are taken as
// given.
void EnemyBossCrab::ChangeState(OwnerState s) {
    if (!_started) return;
    _prevState = _state;
    // An inert boss only runs beside the player.
    if (s == OwnerState::Run && !_inert) {
        EnemyBossChangeDownGauge* g = _changeGauge.Get();
        if (_hp < 1) {
            s = OwnerState::Dead;
        } else if (g != nullptr && g->chanceTimeAvailable()) {
            s = OwnerState::ChanceTime;
        }
    }
    _stateMachine.Entry(_states[static_cast<std::size_t>(s)].get());
    // Written after Entry, so during an OnEntry _state still names the previous state, and a
    // ChangeState made from there would be overwritten here.
    _state = s;
}

void EnemyBossCrab::Update() {
    if (!_started) return;
    if (StageManager::IsAlive() && StageManager::Instance()->pause()) return;
    // Tried again in each update until the HUD can supply the boss display, then the reference is
    // kept and the display switched on.
    if (_bossStageUI.Get() == nullptr && StageManager::IsAlive()) {
        if (StageUIManager* hud = StageManager::Instance()->stageUIManager()) {
            if (engine::GameObject* ui = hud->bossStageUI()) {
                _bossStageUI = engine::Ref<engine::GameObject>(ui);
                ui->SetActive(true);
            }
        }
    }
    const float dt = world().clock().deltaTime();
    // Taken before the state moves the boss, so that the speed covers the whole step of this
    // frame: 0.2 units in 0.02 seconds is 10.
    const float x0 = transform().position().x;
    // The animation comes first so that the states place the boss with this frame's offset, not
    // the last one.
    _posOfsXAnm.Update(dt);
    _stateMachine.Update();
    // A frame of no time gives no speed.
    if (dt > 0.0f) _moveSpd = (transform().position().x - x0) / dt;
}

void EnemyBossCrab::FixedUpdate() {
    if (!_started) return;
    if (_gameEvent != nullptr && _gameEvent->pause().value()) return;
    _stateMachine.FixedUpdate();
}

void EnemyBossCrab::OnDestroySingleton() {
    // The active state is left first so that it can release its own subscriptions and tweens;
    // those of the boss follow.
    _stateMachine.Exit();
    _disposers.Clear();
}

// Takes x from the player plus the offset and keeps the boss's own height. Both the body and the
// transform are written, so they agree within the frame. Without a player the boss stays where it
// is.
void EnemyBossCrab::SetXPosByOfs(float offset) {
    Player* p = player();
    if (p == nullptr) return;
    const float x = p->position().x + offset;
    const float y = transform().position().y;
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetPosition(engine::Vector2(x, y));
    transform().SetPosition(engine::Vector3(x, y, 0.0f));
}

void EnemyBossCrab::SetPosOfsX(float value) { _posOfsXAnm.Set(value); }

// Starts from the current value, so a caller that wants another start calls SetPosOfsX first. The
// address of the curve is passed on, so p should be a member or a loaded parameter, not a
// temporary.
void EnemyBossCrab::StartOfsXAnm(const EnemyBossCrabParam::ValueAnmParam& p) {
    _posOfsXAnm.Start(_posOfsXAnm.value(), p._value, &p._curve, p._duration);
}

// Hands out the first inactive bubble and marks it as taken by activating it, so the caller has to
// launch it. With all of them active the result is null.
EnemyBossCrabBubble* EnemyBossCrab::TakeBubble() {
    for (const auto& ref : _bubblePool) {
        engine::GameObject* o = ref.Get();
        if (o == nullptr || o->activeSelf()) continue;
        o->SetActive(true);
        return o->GetComponent<EnemyBossCrabBubble>();
    }
    return nullptr;
}

void EnemyBossCrab::PlayLandEffect() {
    for (const auto& ref : _landEffectPool) {
        engine::GameObject* o = ref.Get();
        if (o == nullptr || o->activeSelf()) continue;
        o->SetActive(true);
        // A reused copy goes back to the origin of its parent before it plays.
        o->transform().SetLocalPosition(engine::Vector3());
        if (auto* fx = o->GetComponent<engine::ParticleSystem>()) fx->Play();
        return;
    }
}

void EnemyBossCrab::PlayWalkEffect(bool play) {
    engine::ParticleSystem* fx = _walkEffect.Get();
    if (fx == nullptr) return;
    // An effect that is already playing is left alone, so repeated calls do not restart it.
    if (play && !fx->isPlaying()) fx->Play();
    if (!play) fx->Stop();
}

void EnemyBossCrab::SetHasamiHitEnable(bool enable) {
    if (EnemyCollision* c = _hasamiLeftCol.Get()) c->SetHitEnable(enable);
    if (EnemyCollision* c = _hasamiRightCol.Get()) c->SetHitEnable(enable);
}

void EnemyBossCrab::SetHasamiAttribute(EnemyCollisionTester::Attribute a) {
    if (EnemyCollision* c = _hasamiLeftCol.Get()) c->attribute = a;
    if (EnemyCollision* c = _hasamiRightCol.Get()) c->attribute = a;
}

// The chance-time body is on exactly when the normal body and the scissors are off, so the boss
// cannot hurt the player with its scissors during the chance attack.
void EnemyBossCrab::SetBodyForChanceTime(bool chanceTime) {
    if (EnemyCollision* c = _chanceTimeBodyCol.Get()) c->SetHitEnable(chanceTime);
    if (EnemyCollision* c = _normalBodyCol.Get()) c->SetHitEnable(!chanceTime);
    SetHasamiHitEnable(!chanceTime);
}

void EnemyBossCrab::SetSimulated(bool simulated) {
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(simulated);
}

void EnemyBossCrab::ShowGoalFit() {
    if (PomGoalFitForm* f = _goalFitPom.Get()) {
        f->gameObject().SetActive(true);
        f->OnFit();
    }
    if (engine::GameObject* fx = _goalFitEffect.Get()) {
        fx->SetActive(true);
        if (auto* a = fx->GetComponent<engine::Animator>()) a->SetTrigger("ON_fit");
    }
}

// The number appears at a separate marker during chance time, or at the boss itself if the marker
// is not set.
void EnemyBossCrab::ShowDamageText(int damage) const {
    const engine::Ref<engine::GameObject>& pos = _state == OwnerState::ChanceTime ? _damageEffectPosChangeTime : _damageEffectPos;
    EnemyStage* stage = EnemyStage::Current();
    if (EnemyEffectManager* fx = stage != nullptr ? stage->effectManager() : nullptr) {
        fx->ShowDamageText(PosOf(pos, transform()), damage);
    }
}

// Applies damage that has already been calculated and tells every part that shows or counts it. It
// does not start the death: the next request for Run becomes Dead in ChangeState once _hp is below
// 1.
void EnemyBossCrab::DoDamage(int damage, bool fromPlayer) {
    if (EnemyBossCrabAnimManager* a = _anmManager.Get()) a->DoDamage();
    if (IBossState* s = _stateMachine.state()) s->OnDamage(fromPlayer);
    ShowDamageText(damage);
    // Hit points stop at 0, so 5 left and 8 damage give 0. The gauge below still receives the full
    // 8.
    _hp = std::max(0, _hp - damage);
    if (BossStageUIView* ui = _bossStageUI.Get() != nullptr ? _bossStageUI.Get()->GetComponent<BossStageUIView>() : nullptr) {
        ui->SetLifeT(hpRate());
    }
    if (EnemyBossChangeDownGauge* g = _changeGauge.Get(); g != nullptr && !g->isFull()) g->OnReceiveDamage(damage);
}

// Damage that arrives without a collision, so it skips OnHit. It knocks the boss back as a tackle
// does, except in Idle, Dead and ChanceTime, which must not be interrupted.
void EnemyBossCrab::OnReceiveShotFitAttack(int damage) {
    if (_inert) return;
    DoDamage(damage, false);
    if (_state != OwnerState::Idle && _state != OwnerState::Dead && _state != OwnerState::ChanceTime) {
        ChangeState(OwnerState::KnockBack);
    }
}

void EnemyBossCrab::Attack(const EnemyBossCrabAttackPoint::Data& data) {
    if (_inert) return;
    // Points crossed during a tackle, a bubble attack or another state are dropped, not queued. A
    // boss in knock back can break out into an attack only while it has hit points.
    if (!(_state == OwnerState::Run || (_state == OwnerState::KnockBack && _hp > 0))) return;
    // Stored before the change of state, because StateBubble reads it in OnEntry.
    _latestAttackData = data;
    if (data._attackType == EnemyBossCrabAttackPoint::Type::Bubble) {
        ChangeState(OwnerState::Bubble);
    } else {
        ChangeState(OwnerState::Tackle);
    }
}

void EnemyBossCrab::OnHit(const EnemyCollision::Result& r) {
    // Published before the checks below, so StateSwingJump learns of a hit whether or not it does
    // damage.
    _onHitPlayer.OnNext(r);
    if (_inert || _state == OwnerState::Dead) return;
    const bool scissor = r.enemyCollision == _hasamiLeftCol.Get() || r.enemyCollision == _hasamiRightCol.Get();
    if (scissor && r.playerCollision != nullptr) {
        if (engine::ParticleSystem* fx = _scissorHitEffect.Get()) {
            const engine::Vector3 a = r.playerCollision->transform().position();
            const engine::Vector3 b = r.enemyCollision->transform().position();
            // The spark goes midway between the two colliders: x values of 2 and 4 give 3.
            fx->transform().SetPosition(engine::Vector3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f));
            fx->Play();
        }
    }
    DamageTester::Result result;
    // The test decides which way the damage goes: to the boss, to the player, or neither, in which
    // case nothing more happens.
    DamageTester::Test(result, r.damageTarget);
    Player* p = player();
    if (DamageTester::IsEnemyDamage(result.damageType)) {
        const PlayerDamageParam pd = p != nullptr ? p->damageParam() : PlayerDamageParam{};
        const int damage = DamageCalculator::CalcDamageEnemyReceive(
            pd, r.damageTarget.playerCollision, result.damageType, _enemyParam, p != nullptr ? p->latestJumpTopY() : 0.0f,
            p != nullptr ? p->position().y : 0.0f);
        // Comes before the switch, so the state that was hit gets its OnDamage call before a knock
        // back replaces it.
        DoDamage(damage, true);
        switch (result.damageType) {
            case DamageType::EnemyDamage_Stomp: {
                if (p != nullptr) p->OnStompEnemyPostDamage(this);
                const engine::ParticleSystem* fx = _scissorHitEffect.Get();
                SoundPlayer::PlayAt("SE_POM_CMN_StompEnemy", fx != nullptr ? fx->transform().position() : transform().position());
                break;
            }
            // These two push the boss back, while a stomp leaves its state alone and reports to
            // the player instead.
            case DamageType::EnemyDamage_Tackle:
            case DamageType::EnemyDamage_Accel:
                if (_state != OwnerState::Idle && _state != OwnerState::Dead && _state != OwnerState::ChanceTime) {
                    ChangeState(OwnerState::KnockBack);
                }
                break;
            default: break;
        }
        if (_gameEvent != nullptr) _gameEvent->OnNextBossDamage();
    } else if (result.damageType == DamageType::PCDamage) {
        // Contact damage uses the normal hit rate whichever collider touched the player. It is
        // only announced through the event hub and not applied here.
        const int damage =
            DamageCalculator::CalcDamagePlayerReceive(DamageAttackRateParam::EnemyAttackType::NormalHit, _enemyParam);
        if (_gameEvent != nullptr) _gameEvent->OnNextDamage(damage, DamageEvent::Type::NormalEnemy, nullptr);
    }
}
