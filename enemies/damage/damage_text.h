// The pooled damage number: placed, written and animated by Show; it returns to
// its pool (deactivates) once its animation has played to the end.
#pragma once

#include <string>

#include "common/damage_number_view.h"
#include "engine/core/object.h"
#include "engine/anim/animator.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace engine {
class Animator;
class Archive;
namespace ui {
class Text;
}
}  // namespace engine

class DamageText : public DamageNumberView {
public:
    static constexpr const char* kShowState = "DamageTextShow";

    void Show(engine::Vector3 worldPosition, int damage) override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    const std::string& text() const { return _text; }

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Text> _textMesh;
    std::string _text;
    // How long a number stays when no animation paces it (seconds).
    float _showTime = 0.8f;
    float _elapsed = 0.0f;
    bool _shown = false;
};
