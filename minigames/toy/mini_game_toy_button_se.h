// The toy piece's put and release sounds, once the game has enabled them.
#pragma once

#include <string>

#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"

// A two-state latch for sounds: RELEASE accepts only a trigger and PUT only a release. It starts
// disabled, so Update does nothing until OnPut1st passes true.
class MiniGameToyButtonSE : public engine::Component {
public:
    enum class State { RELEASE = 0, PUT = 1 };

    void Update() override;
    // Only the setup data is archived. _isEnable and _state are left out, so loading does not
    // restore a cycle that was under way.
    void Serialize(engine::Archive& ar) {
        ar("_seSymbolButtonPut", _seSymbolButtonPut);
        ar("_seSymbolButtonRelease", _seSymbolButtonRelease);
        ar("_toyButtonRecognizer", _toyButtonRecognizer);
        ar("_playObj", _playObj);
    }

    void OnPut1st(bool isEnable);
    void DisableSE();
    void SetPlayObj(engine::GameObject* playObj) { _playObj = engine::Ref<engine::GameObject>(playObj); }
    engine::SoundHandle Play(const std::string& seSymbol);

    bool isEnable() const { return _isEnable; }
    State state() const { return _state; }

    std::string _seSymbolButtonPut = "SE_MG_Common_PutButton";
    std::string _seSymbolButtonRelease = "SE_MG_Common_ReleaseButton";
    engine::Ref<MiniGameToyButtonRecognizer> _toyButtonRecognizer;
    engine::Ref<engine::GameObject> _playObj;

private:
    // Gates Update only; OnPut1st and direct calls to Play make their sound regardless.
    bool _isEnable = false;
    // The half of the cycle reached last. DisableSE also resets it to RELEASE, without playing the
    // release sound.
    State _state = State::RELEASE;
};

// A holder of images set in the scene; nothing reads them.
class MiniGameToyButtonSpriteChanger : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
};
