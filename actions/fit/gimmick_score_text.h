// GimmickScoreText: one pooled "+score" text shown at a world position; it
// deactivates itself (back to its pool) once its animation has left "On".
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
class Archive;
namespace ui {
class Text;
}
}  // namespace engine

class GimmickScoreText : public engine::Component {
public:
    void Show(int score, engine::Vector3 worldPosition);

    void Update() override;
    void Serialize(engine::Archive& ar);

    const std::string& text() const { return _text; }

private:
    engine::Ref<engine::ui::Text> _scoreTextMesh;
    engine::Ref<engine::Animator> _animator;
    std::string _text;
};
