/*
 * Drives the hair strand from shot to hiding as a small state machine. Begin enters ToTarget,
 * LateUpdate extends the strand until it arrives and then holds it on the target in Attach, and a
 * jump call hands over to Update, which waits for the animation to end. Finish is the common exit,
 * hiding strand and hook and dropping the target. Lengths and directions are taken in the XY plane
 * only.
 */
#include "actions/hair_line/kenobashi_line.h"

#include <algorithm>
#include <string>

#include "actions/hair_line/kenobashi_target_base.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/nu/anm_util.h"
#include "foundation/symbol_anim.h"

namespace {

using LineAnm = Symbol::Anim::PomKenobashiLineAnm;
constexpr int kBaseLayer = LineAnm::Layer::BaseLayer;

// Shorter vectors have no usable direction (they normalise to zero).
constexpr float kMinAimLength = 1e-5f;

// Drops depth, so a target at another z neither lengthens the strand nor tilts it out of the
// plane.
engine::Vector3 FlatXY(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }

const char* StrandStateName(std::int32_t stateId) {
    if (stateId == LineAnm::State::Shot) return "Shot";
    if (stateId == LineAnm::State::Swinging) return "Swinging";
    if (stateId == LineAnm::State::SwingJump) return "SwingJump";
    if (stateId == LineAnm::State::GroundJump) return "GroundJump";
    return "?";
}

}  // namespace

void KenobashiLine::Serialize(engine::Archive& ar) {
    ar("_modelRoot", _modelRoot);
    ar("_anim", _anim);
    ar("_hookModelRoot", _hookModelRoot);
    ar("_hookAnm", _hookAnm);
}

void KenobashiLine::Start() { Setup(); }

// Runs once, from Start or from an earlier Begin. The flag matters in the second case: without it,
// Start would hide a strand that is already flying.
void KenobashiLine::Setup() {
    if (_setUp) return;
    _setUp = true;
    if (engine::GameObject* strand = _modelRoot.Get()) strand->SetActive(false);
    if (engine::GameObject* hook = _hookModelRoot.Get()) {
        // The hook leaves the hierarchy so that the strand's stretching and turning cannot deform
        // it; from then on its position is set directly.
        hook->transform().SetParent(nullptr, true);
        hook->SetActive(false);
    }
}

void KenobashiLine::OnDestroy() {
    // The hook left the model's hierarchy at start; it goes with the line.
    engine::GameObject* hook = _hookModelRoot.Get();
    // A hook that has a parent is left to that hierarchy; only a detached one would otherwise
    // outlive the line.
    if (hook != nullptr && hook->transform().parent() == nullptr) world().Destroy(hook);
}

// Returns false, with nothing changed, when the aim target is null or not a KenobashiTargetBase. A
// missing strand or ahoge does not stop the line; the states still run.
bool KenobashiLine::Begin(engine::Transform* ahoge, IKenobashiAimTarget* aimTarget, float speed) {
    auto* target = dynamic_cast<KenobashiTargetBase*>(aimTarget);
    if (target == nullptr) return false;
    Setup();
    engine::GameObject* strand = _modelRoot.Get();
    if (strand != nullptr && ahoge != nullptr) strand->transform().SetParent(ahoge, false);
    // Measured from this object, not from the strand's root; UpdateToTarget cuts it down if the
    // root turns out to be nearer.
    _remDistance = FlatXY(target->attachPos() - transform().position()).magnitude();
    _kenobashiSpeed = speed;
    _target = engine::Ref<KenobashiTargetBase>(target);
    _state = State::ToTarget;
    if (strand != nullptr) {
        strand->SetActive(true);
        const engine::Transform* model = transform().parent();
        if (engine::Trace::enabled()) {
            const std::string from = ahoge != nullptr ? ahoge->gameObject().name() : std::string("?");
            const std::string on = model != nullptr ? model->gameObject().name() : gameObject().name();
            engine::Trace::Write("player", "strand out of " + from + " on " + on);
        }
    }
    PlayStrand(LineAnm::State::Shot, false);
    return true;
}

// Leaves _state alone, so a line in Attach goes on being aimed at its target during the swing.
void KenobashiLine::StartSwing() { PlayStrand(LineAnm::State::Swinging, false); }

// Leaving Attach stops the aiming, so the strand keeps its last length and rotation while the jump
// animation plays.
void KenobashiLine::StartSwingJump() {
    _state = State::SwingJump;
    ShowHook(false);
    PlayStrand(LineAnm::State::SwingJump, true);
}

// Unlike the swing jump, this clears the stretch and rotation left by AimStrand, so the animation
// plays on the strand at its normal size.
void KenobashiLine::StartAshibaJump() {
    _state = State::AshibaJump;
    ShowHook(false);
    PlayStrand(LineAnm::State::GroundJump, true);
    if (engine::GameObject* strand = _modelRoot.Get()) {
        strand->transform().SetLocalScale(engine::Vector3::one());
        strand->transform().SetLocalRotation(engine::Quaternion::identity());
    }
}

IKenobashiAimTarget* KenobashiLine::lineTarget() const { return _target.Get(); }

bool KenobashiLine::isVisible() const {
    const engine::GameObject* strand = _modelRoot.Get();
    return strand != nullptr && strand->activeSelf();
}

void KenobashiLine::LateUpdate() {
    switch (_state) {
        case State::ToTarget:
        case State::Attach: {
            // Looked up again every frame, since the target can be destroyed while the line is
            // out.
            const KenobashiTargetBase* t = _target.Get();
            if (t == nullptr) {
                // The target went away under the line.
                Finish();
                return;
            }
            if (_state == State::ToTarget) {
                UpdateToTarget(world().clock().deltaTime(), t->attachPos());
            } else {
                UpdateAttach(t->attachPos());
            }
            break;
        }
        case State::SwingJump:
        case State::AshibaJump:
        case State::None:
        case State::Swing:
            break;
    }
}

// Only the two jump states end by themselves; ToTarget and Attach last until a jump call or the
// loss of the target.
void KenobashiLine::Update() {
    if (_state != State::SwingJump && _state != State::AshibaJump) return;
    engine::Animator* anim = _anim.Get();
    // Without an animator there is no end to wait for, so the line finishes at once instead of
    // staying out.
    if (anim == nullptr || Nu::AnmUtil::IsCompAnm(anim, kBaseLayer)) Finish();
}

// Flies the tip by shrinking the distance still to cover, counted back from the target, so the
// strand stays on course while either end moves.
void KenobashiLine::UpdateToTarget(float dt, engine::Vector3 attach) {
    engine::GameObject* strand = _modelRoot.Get();
    const engine::Vector3 from = strand != nullptr ? strand->transform().position() : transform().position();
    const engine::Vector3 d = FlatXY(from - attach);
    // With 5 units between the ends, 5 remaining, speed 20 and dt 0.1, 3 remain and the strand is
    // 2 long. The inner min handles Pom closing in: at 2 units apart with 3 remaining, counting
    // goes on from 2, or the tip would lie behind the root. The outer max stops an overshoot at
    // the target.
    _remDistance = std::max(0.0f, std::min(d.magnitude(), _remDistance) - _kenobashiSpeed * dt);
    // A zero d has no direction: the tip is the attach point itself.
    const engine::Vector3 tip = attach + d.normalized() * _remDistance;
    AimStrand(FlatXY(tip - from));
    // Everything below runs once, on the frame of arrival, because the state then changes to
    // Attach.
    if (_remDistance > 0.0f) return;
    ShowHook(true);
    if (engine::GameObject* hook = _hookModelRoot.Get()) hook->transform().SetPosition(attach);
    if (engine::Animator* hookAnm = _hookAnm.Get()) {
        const KenobashiTargetBase* t = _target.Get();
        // Only a Hook target gets the "Swing" hook pose; every other type gets "Ground".
        const bool swing = t != nullptr && t->type() == KenobashiTargetBase::Type::Hook;
        hookAnm->Play(swing ? "Swing" : "Ground", 0, 0.0f);
    }
    _state = State::Attach;
}

// No speed is involved any more: the strand spans the full gap each frame, so it stretches and
// shortens as the ends move.
void KenobashiLine::UpdateAttach(engine::Vector3 attach) {
    engine::GameObject* strand = _modelRoot.Get();
    const engine::Vector3 from = strand != nullptr ? strand->transform().position() : transform().position();
    if (engine::GameObject* hook = _hookModelRoot.Get()) hook->transform().SetPosition(attach);
    AimStrand(FlatXY(attach - from));
}

// Expects a vector from the strand's root to the wanted tip. Its length becomes the scale along
// the strand's y axis: (3, 4, 0) gives a y scale of 5, with the up axis turned toward it.
void KenobashiLine::AimStrand(engine::Vector3 v) {
    engine::GameObject* strand = _modelRoot.Get();
    if (strand == nullptr) return;
    const float length = v.magnitude();
    strand->transform().SetLocalScale({1.0f, length, 1.0f});
    // Near zero length the previous rotation is kept, as there is no direction to turn to.
    if (length > kMinAimLength) strand->transform().SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), v));
}

void KenobashiLine::ShowHook(bool show) {
    if (engine::GameObject* hook = _hookModelRoot.Get()) hook->SetActive(show);
}

void KenobashiLine::PlayStrand(std::int32_t stateId, bool applyNow) {
    engine::Animator* anim = _anim.Get();
    if (anim == nullptr) return;
    if (engine::Trace::enabled()) engine::Trace::Write("player", std::string("strand ") + StrandStateName(stateId));
    anim->Play(stateId, kBaseLayer, 0.0f);
    // A zero-time update applies the new state now rather than at the animator's next step; the
    // jumps ask for it, the shot and the swing do not.
    if (applyNow) anim->Update(0.0f);
}

// May be called with the strand already hidden; the activeSelf test then keeps a second "strand
// hidden" out of the trace.
void KenobashiLine::Finish() {
    if (engine::GameObject* strand = _modelRoot.Get(); strand != nullptr && strand->activeSelf()) {
        strand->SetActive(false);
        engine::Trace::Write("player", "strand hidden");
    }
    ShowHook(false);
    _target.Reset();
    _state = State::None;
}
