#include "enemies/base/enemy_life_bar.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/pool/nu_pool.h"

bool EnemyLifeBar::ShowPooled(engine::Transform* attachTrg, float ratio) {
    const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(PREFAB_PATH);
    Nu::Pool* pool = prefab != nullptr ? Nu::Pool::GetObjectPool(prefab) : nullptr;
    if (pool == nullptr) {
        engine::Log::Dev(std::string("EnemyLifeBar: no template at ") + PREFAB_PATH);
        return false;
    }
    if (!pool->isInit()) pool->Init(kPoolSize);
    engine::GameObject* copy = pool->GetInstance();
    if (copy == nullptr) return false;
    EnemyLifeBar* bar = copy->GetComponent<EnemyLifeBar>();
    if (bar == nullptr) {
        copy->SetActive(false);
        return false;
    }
    bar->StartDisp(attachTrg, ratio);
    return true;
}

void EnemyLifeBar::Serialize(engine::Archive& ar) {
    ar("_gauge", _gauge);
    ar("_canvasGroup", _canvasGroup);
    ar("_appearDuration", _appearDuration);
    ar("_dispDuration", _dispDuration);
    ar("_exitDuration", _exitDuration);
    ar("_barAnmStartWait", _barAnmStartWait);
    ar("_barAnmDuration", _barAnmDuration);
}

void EnemyLifeBar::KillSequences() {
    if (_canvasGroupAnmSeq.isActive()) _canvasGroupAnmSeq.Kill();
    if (_gaugeAnmSeq.isActive()) _gaugeAnmSeq.Kill();
    _canvasGroupAnmSeq = {};
    _gaugeAnmSeq = {};
}

void EnemyLifeBar::OnDisable() { KillSequences(); }

void EnemyLifeBar::StartDisp(engine::Transform* attachTrg, float ratio) {
    KillSequences();
    engine::TweenManager& tm = engine::TweenManager::Of(world());
    engine::Ref<engine::ui::CanvasGroup> group = _canvasGroup;
    engine::Ref<engine::ui::Image> gauge = _gauge;
    auto getAlpha = [group] { return group ? group.Get()->alpha() : 0.0f; };
    auto setAlpha = [group](float a) {
        if (engine::ui::CanvasGroup* g = group.Get()) g->SetAlpha(a);
    };
    auto getFill = [gauge] { return gauge ? gauge.Get()->fillAmount() : 0.0f; };
    auto setFill = [gauge](float f) {
        if (engine::ui::Image* i = gauge.Get()) i->SetFillAmount(f);
    };
    // Start values are written at once as well, so the bar never shows a stale frame.
    setAlpha(0.0f);
    setFill(1.0f);

    engine::Ref<engine::GameObject> self(&gameObject());
    _canvasGroupAnmSeq = tm.CreateSequence();
    _canvasGroupAnmSeq.OnStart([setAlpha] { setAlpha(0.0f); });
    _canvasGroupAnmSeq.Append(tm.To(getAlpha, setAlpha, 1.0f, _appearDuration));
    _canvasGroupAnmSeq.AppendInterval(_dispDuration);
    _canvasGroupAnmSeq.Append(tm.To(getAlpha, setAlpha, 0.0f, _exitDuration));
    _canvasGroupAnmSeq.OnComplete([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });

    _gaugeAnmSeq = tm.CreateSequence();
    _gaugeAnmSeq.OnStart([setFill] { setFill(1.0f); });
    _gaugeAnmSeq.AppendInterval(_barAnmStartWait);
    _gaugeAnmSeq.Append(tm.To(getFill, setFill, ratio, _barAnmDuration));

    if (attachTrg != nullptr) {
        const float z = attachTrg->position().z;
        transform().SetParent(attachTrg, true);
        transform().SetLocalPosition(engine::Vector3{0.0f, 0.0f, -1.0f - z});
    }
}
