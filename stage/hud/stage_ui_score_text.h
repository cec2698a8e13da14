// A counter label that counts up (or down) smoothly to the value it is given, in
// scaled time, so a count stands while the stage is paused.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class Archive;
}

class StageUIScoreText : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    // Starts counting from the value shown to v. The value already being counted to
    // (or already shown) changes nothing.
    void SetValue(int v);
    // Jumps to v at once.
    void SetImmediate(int v);

    bool isBusy() const { return _isBusy; }
    float curValue() const { return _curValue; }
    int targetValue() const { return static_cast<int>(_targetValue); }

private:
    void Show();

    engine::Ref<engine::ui::Text> _text;
    float _animationTime = 0.5f;
    bool _isBusy = false;
    float _curValue = 0.0f;
    float _animationStartValue = 0.0f;
    float _targetValue = 0.0f;
    float _timer = 0.0f;
};
