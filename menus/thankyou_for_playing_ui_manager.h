// The closing screen shown once when the event's clears are complete: it fades
// in by itself, stays `_dispDuration` seconds and returns to the KIV top. It
// takes no input and saves nothing.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"

class ThankyouForPlayingUIManager : public engine::Component {
public:
    // Changes to the screen with a white fade; it fades in once loaded.
    static void LoadScene(float fadeDuration);

    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_dispDuration", _dispDuration);
        ar("_fadeDuration", _fadeDuration);
    }

    float _dispDuration = 3.0f;
    float _fadeDuration = 1.0f;
};
