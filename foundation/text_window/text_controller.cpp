/*
 * Reveals a text by raising the component's visible-character limit, one step per elapsed
 * interval. Show and NextPage start the counting, Update or Skip advances it through UpdateChar,
 * and Complete stops it and tells subscribers whether the whole text or just a page is done.
 */
#include "foundation/text_window/text_controller.h"

#include "engine/core/world.h"

namespace TextWindow {

engine::ui::Text* TextController::textComponent() {
    if (!_text) _text = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>());
    return _text.Get();
}

void TextController::OnCreate() { Clear(); }

void TextController::Show(const std::string& text, float charIntervalTime) {
    _charIntervalTime = charIntervalTime;
    _timer = 0.0f;
    _visibleCharnum = 1;
    if (engine::ui::Text* t = textComponent()) {
        t->SetText(text);
        t->SetMaxVisibleCharacters(_visibleCharnum);
        t->SetPageToDisplay(1);
    }
    _state = State::CountText;
}

void TextController::NextPage() {
    if (engine::ui::Text* t = textComponent()) t->NextPage();
    // The character count is kept, because it runs over the whole text and not per page.
    _timer = 0.0f;
    _state = State::CountText;
}

void TextController::Skip() {
    if (_state != State::CountText) return;
    // Runs the same steps as Update without waiting, so it stops at the same page boundary and
    // reports the same result.
    UpdateCharResult result = UpdateCharResult::Continue;
    while (result == UpdateCharResult::Continue) result = UpdateChar();
    Complete(result);
}

void TextController::Clear() {
    if (engine::ui::Text* t = textComponent()) {
        t->SetText("");
        t->SetMaxVisibleCharacters(0);
        t->SetPageToDisplay(1);
    }
    _visibleCharnum = 0;
    _timer = 0.0f;
    _state = State::None;
}

void TextController::Update() {
    if (_state != State::CountText) return;
    engine::ui::Text* t = textComponent();
    // A text no longer than what is shown (one character, or none) is complete at once.
    if (t == nullptr || _visibleCharnum >= t->characterCount()) {
        Complete(UpdateCharResult::CompletePageAll);
        return;
    }
    _timer += world().clock().deltaTime();
    if (_timer <= _charIntervalTime) return;
    // Leftover time is dropped, so a long frame still reveals a single character.
    _timer = 0.0f;
    const UpdateCharResult result = UpdateChar();
    if (result != UpdateCharResult::Continue) Complete(result);
}

TextController::UpdateCharResult TextController::UpdateChar() {
    engine::ui::Text* t = textComponent();
    if (t == nullptr) return UpdateCharResult::CompletePageAll;
    ++_visibleCharnum;
    t->SetMaxVisibleCharacters(_visibleCharnum);
    // The end of the text is tested before the page change. With 5 characters, Show starts at 1
    // and the fourth step reaches 5, which reports CompletePageAll.
    if (_visibleCharnum >= t->characterCount()) return UpdateCharResult::CompletePageAll;
    if (t->PageOfCharacter(_visibleCharnum) != t->pageToDisplay()) return UpdateCharResult::CompletePage;
    return UpdateCharResult::Continue;
}

void TextController::Complete(UpdateCharResult result) {
    // The state is reset before notifying, so a subscriber that calls Show or NextPage from the
    // callback keeps its new CountText state.
    _state = State::None;
    _onCompleteShowPage.OnNext(result == UpdateCharResult::CompletePageAll);
}

}  // namespace TextWindow
