/*
 * Turns the recognizer's trigger and release reports into two alternating sounds. OnPut1st plays
 * the opening put sound and sets whether Update goes on listening, and DisableSE stops it
 * silently. _state holds which half of the cycle was reached last, so a held piece does not repeat
 * its sound.
 */
#include "minigames/toy/mini_game_toy_button_se.h"

#include "foundation/sound/sound_player.h"
#include "minigames/frame/mini_game_utility.h"

void MiniGameToyButtonSE::OnPut1st(bool isEnable) {
    // Plays even when isEnable is false. Setting PUT below makes Update wait for a release rather
    // than sound the same put twice.
    Play(_seSymbolButtonPut);
    _isEnable = isEnable;
    _state = State::PUT;
}

void MiniGameToyButtonSE::DisableSE() {
    _isEnable = false;
    _state = State::RELEASE;
}

engine::SoundHandle MiniGameToyButtonSE::Play(const std::string& seSymbol) {
    if (engine::GameObject* obj = _playObj.Get()) return SoundPlayer::Play(seSymbol, obj->transform());
    return SoundPlayer::Play(seSymbol);
}

void MiniGameToyButtonSE::Update() {
    if (!_isEnable || !MiniGameUtility::enableTouchInGame()) return;
    const MiniGameToyButtonRecognizer* recognizer = _toyButtonRecognizer.Get();
    if (recognizer == nullptr) return;
    if (recognizer->isTrg() && _state == State::RELEASE) {
        Play(_seSymbolButtonPut);
        _state = State::PUT;
    }
    // Tested after the put branch, so it sees a PUT set in this same call.
    if (recognizer->isRelease() && _state == State::PUT) {
        Play(_seSymbolButtonRelease);
        _state = State::RELEASE;
    }
}
