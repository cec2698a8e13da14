// FitEffect: one pooled score pop-up. It is shown under an anchor, plays its
// "On" animation and returns to its pool (deactivates itself) once the
// animation has left "On".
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

class FitEffect : public engine::Component {
public:
    static constexpr const char* ON_STATE = "On";

    // With the fit caption; the combo count shows only above 1.
    void Show(engine::Transform* parent, engine::Vector3 offset, int score, float scale, int combo);
    // Without the fit caption.
    void ShowScoreOnly(engine::Transform* parent, engine::Vector3 offset, int score, float scale, int combo);
    // Without score and combo count.
    void Show(engine::Transform* parent, engine::Vector3 offset, float scale);
    void ShowScoreOnly(engine::Transform* parent, engine::Vector3 offset, float scale);
    // Deactivates a pop-up still playing "On".
    void Stop();

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    // The texts last written, for the views and tests.
    const std::string& scoreText() const { return _happyStrBuilder; }

private:
    void Place(engine::Transform* parent, engine::Vector3 offset, float scale);
    void SetScore(int score, int combo);
    void HideScore();
    bool InOnState() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Text> _scoreTextMesh;
    engine::Ref<engine::ui::Text> _chainTextMesh;
    engine::Ref<engine::GameObject> _fitTextRoot;
    engine::Ref<engine::GameObject> _scoreTextRoot;
    engine::Ref<engine::GameObject> _chainTextRoot;
    std::string _happyStrBuilder;
};
