// A pooled world-space life bar: fades in over its attach point, waits, fades out
// and returns to its pool; its fill starts full and drains to the given ratio.
#pragma once

#include "common/life_bar_view.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
class Archive;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

class EnemyLifeBar : public LifeBarView {
public:
    static constexpr const char* PREFAB_PATH = "Game/Prefab/Stage/EnemyLifeBar";
    static constexpr int kPoolSize = 10;

    // Takes a bar from the shared pool of 10 and starts it; false when none is free
    // or the template is missing.
    static bool ShowPooled(engine::Transform* attachTrg, float ratio);

    void StartDisp(engine::Transform* attachTrg, float ratio) override;
    void OnDisable() override;
    void Serialize(engine::Archive& ar);

    float appearDuration() const { return _appearDuration; }
    float dispDuration() const { return _dispDuration; }
    float exitDuration() const { return _exitDuration; }
    float barAnmStartWait() const { return _barAnmStartWait; }
    float barAnmDuration() const { return _barAnmDuration; }
    engine::ui::Image* gauge() const { return _gauge.Get(); }
    engine::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

private:
    void KillSequences();

    engine::Ref<engine::ui::Image> _gauge;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _appearDuration = 0.2f;
    float _dispDuration = 1.0f;
    float _exitDuration = 0.2f;
    float _barAnmStartWait = 0.2f;
    float _barAnmDuration = 0.3f;
    engine::SequenceHandle _canvasGroupAnmSeq;
    engine::SequenceHandle _gaugeAnmSeq;
};
