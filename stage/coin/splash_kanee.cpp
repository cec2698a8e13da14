/*
 * Moves a coin by tweens alone: Splash starts a jump in a random direction together with a spin,
 * the jump's end starts one smaller hop through Bound, and the end of that hop shows the effect
 * and calls Return. The jump parameters are shared by the coins through one static pointer. The
 * tween callbacks use the coin itself, so its tweens are killed before a new splash, on return and
 * on destruction.
 */
#include "stage/coin/splash_kanee.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "foundation/nu/nu_math.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/stage_object_services.h"
#include "stage/field_marker/common_enemy_futtobi_param_obj.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void SplashKanee::OnCreate() {
    // Only a coin that finds the pointer null loads; after a failed load the next coin created
    // tries again.
    if (_CommonFuttobiParam != nullptr) return;
    _CommonFuttobiParam = engine::Resources::Load<CommonEnemyFuttobiParamObj>(CommonEnemyFuttobiParamObj::ASSET_PATH);
    if (_CommonFuttobiParam == nullptr) {
        engine::Log::Dev(std::string("SplashKanee: cannot load ") + CommonEnemyFuttobiParamObj::ASSET_PATH +
                         "; the coin does not jump");
    }
}

void SplashKanee::OnDestroy() {
    KillTweens();
    // Drops the parameters for the other coins as well; the next coin created loads them again.
    _CommonFuttobiParam = nullptr;
}

void SplashKanee::KillTweens() {
    _jump.Kill();
    _spin.Kill();
    _bound.Kill();
    _jump = {};
    _spin = {};
    _bound = {};
}

void SplashKanee::Splash(engine::Vector3 splashPos) {
    // Ends a flight still running, so that two jumps never drive the same transform.
    KillTweens();
    transform().SetPosition(splashPos);
    const CommonEnemyFuttobiParamObj* p = _CommonFuttobiParam;
    if (p == nullptr) {
        // Nothing to jump by: the coin ends where it started.
        Return();
        return;
    }
    engine::Random& random = world().random();
    const float dist = random.Range(p->coinJumpDistMin(), p->coinJumpDistMax());
    const float power = random.Range(p->coinJumpPowerMin(), p->coinJumpPowerMax());
    const float duration = random.Range(p->coinJumpDurationMin(), p->coinJumpDurationMax());
    const float angle = random.Range(0.0f, kTwoPi);
    engine::Vector3 offset{dist, 0.0f, 0.0f};
    // Turning about Y keeps the offset level and its length at dist; the height offset is added
    // afterwards and does not depend on the angle.
    Nu::Math::RotYRad(offset, angle);
    offset.y += p->coinJumpEndOfsY();
    // Speed times duration gives the whole turn: 360 degrees per second for 0.5 seconds is 180
    // degrees, finished just as the jump lands.
    const float spin = random.Range(p->coinJumpRotYSpdMin(), p->coinJumpRotYSpdMax()) * duration;

    engine::TweenManager& tm = engine::TweenManager::Of(world());
    const float ratio = p->boundRatio();
    _jump = tm.LocalJump(transform(), transform().localPosition() + offset, power, 1, duration);
    _jump.SetEase(engine::Ease::Linear).OnComplete([this, offset, power, duration, ratio] {
        Bound(offset, power, duration, ratio);
    });
    _spin = tm.RotateAroundWorldY(transform(), spin, duration);
    _spin.SetEase(engine::Ease::Linear);
}

// The ratio scales distance, height and time alike: at 0.5, a jump of 4 units in 1 second is
// followed by a hop of 2 units in 0.5 seconds. The hop starts from where the jump ended.
void SplashKanee::Bound(engine::Vector3 offset, float power, float duration, float ratio) {
    engine::TweenManager& tm = engine::TweenManager::Of(world());
    _bound =
        tm.LocalJump(transform(), transform().localPosition() + offset * ratio, power * ratio, 1, duration * ratio);
    _bound.SetEase(engine::Ease::Linear).OnComplete([this] {
        // The effect needs the landing position, so it is shown before the coin is returned.
        if (CoinEffectManager* effects = StageObjectServices::coinEffectManager()) {
            effects->ShowEffect(CoinColorType::Bronze, transform().position());
        }
        Return();
    });
}

// A returned coin may be rented again, so no old tween may go on moving it or fire its callback.
void SplashKanee::OnReturn() { KillTweens(); }
