/*
 * Runs a balloon as a state machine fed by two sources: completion events from the frame and the
 * text, and touches polled in Update. Show starts the frame's entry, whose completion starts the
 * typing; each finished page leads through a timed wait to a touch that turns the page or starts
 * the exit. The frame's exit completion returns the state to None. Handlers check the state first
 * where a late event could otherwise disturb a newer step.
 */
#include "foundation/text_window/text_window_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"

namespace TextWindow {

TouchInput* TextWindowController::touchInput() {
    // Searched for only while the reference is empty, so a poller set through serialization takes
    // precedence.
    if (!_touchInput) _touchInput = engine::Ref<TouchInput>(world().FindObjectOfType<TouchInput>());
    return _touchInput.Get();
}

bool TextWindowController::NewTouch() {
    TouchInput* input = touchInput();
    return input != nullptr && input->isAnyTrg();
}

void TextWindowController::Hook() {
    if (_hooked) return;
    TextWindowShapeController* shape = _windowShapeController.Get();
    TextController* text = _textController.Get();
    // The hooked flag is still false here, so Show tries again once both parts are present. After
    // success the flag prevents double subscriptions, which would handle each event twice.
    if (shape == nullptr || text == nullptr) return;
    _hooked = true;
    shape->onEntryComplete()
        .Subscribe([this](engine::rx::Unit) {
            // If Close came during the entry, the state is already ExitWindow and no text is
            // started.
            if (_state != State::EnterWindow) return;
            _state = State::ShowText;
            if (TextController* t = _textController.Get()) {
                t->Show(_data._textData._text, _data._textData._charIntervalTime);
            }
        })
        .AddTo(disposables());
    shape->onExitComplete()
        .Subscribe([this](engine::rx::Unit) {
            engine::Trace::Write("balloon", "closed " + gameObject().name());
            _state = State::None;
            if (TextController* t = _textController.Get()) t->Clear();
        })
        .AddTo(disposables());
    text->onCompleteShowPage().Subscribe([this](bool all) { OnCompleteShowPage(all); }).AddTo(disposables());
}

void TextWindowController::OnCreate() { Hook(); }

engine::rx::Observable<engine::rx::Unit> TextWindowController::onComplete() const {
    const TextWindowShapeController* shape = _windowShapeController.Get();
    // Without a frame there is no exit to report, so subscribers get a stream that never emits.
    return shape != nullptr ? shape->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}

void TextWindowController::Show(const TextWindowShapeController::ShapeData& shape, const TextController::Data& text,
                                float nextPageInputWaitTime, bool manualClose) {
    Hook();
    engine::Trace::Write("balloon", "open " + gameObject().name() + (manualClose ? ", closed by its owner" : ""));
    // State and data are set before the frame's Show, so the entry handler finds them ready even
    // if completion is reported during that call.
    _state = State::EnterWindow;
    _showLastPage = false;
    _data._windowShapeData = shape;
    _data._textData = text;
    _data._nextPageInputWaitTime = nextPageInputWaitTime;
    _manualClose = manualClose;
    if (TextController* t = _textController.Get()) t->Clear();
    if (TextWindowShapeController* s = _windowShapeController.Get()) {
        s->Show(shape);
    } else {
        // With no frame no completion event could ever end the balloon, so it goes back to None
        // and isBusy stays false.
        _state = State::None;
    }
}

void TextWindowController::Close() {
    // Repeated calls are harmless: the exit is started once, and the state becomes None only when
    // the frame reports that it has finished.
    if (_state == State::None || _state == State::ExitWindow) return;
    _state = State::ExitWindow;
    if (TextWindowShapeController* s = _windowShapeController.Get()) s->Eixt();
}

void TextWindowController::OnCompleteShowPage(bool all) {
    if (_state != State::ShowText) return;
    if (const TextController* t = _textController.Get(); t != nullptr && t->text() != nullptr) {
        engine::Trace::Write("balloon", "page " + std::to_string(t->text()->pageToDisplay()) + " of " +
                                            std::to_string(t->text()->pageCount()) + " shown");
    }
    // A manual-close balloon stays in ShowText, so it remains busy and no touch can turn its page;
    // Close is what ends it.
    if (_manualClose) return;
    _state = State::WaitAcceptNextTap;
    _timer = _data._nextPageInputWaitTime;
    _showLastPage = all;
}

void TextWindowController::Update() {
    switch (_state) {
        case State::ShowText:
            if (NewTouch()) {
                // Skip reports the page before it returns, so OnCompleteShowPage may already have
                // moved the state on to WaitAcceptNextTap here.
                if (TextController* t = _textController.Get()) t->Skip();
            }
            break;
        case State::WaitAcceptNextTap:
            // Touches are not read during this wait, so a tap that skipped the typing cannot also
            // turn the page. With 0.3 seconds and frames of 0.125, the timer goes 0.175, 0.05,
            // -0.075 and the marker appears on the third update.
            _timer -= world().clock().deltaTime();
            if (_timer <= 0.0f) {
                _state = State::WaitNextTap;
                if (TextWindowNextPageAnmController* marker = _nextButtonController.Get()) marker->On();
            }
            break;
        case State::WaitNextTap:
            if (!NewTouch()) break;
            if (TextWindowNextPageAnmController* marker = _nextButtonController.Get()) marker->Off();
            if (_showLastPage) {
                _state = State::ExitWindow;
                if (TextWindowShapeController* s = _windowShapeController.Get()) s->Eixt();
            } else {
                // Typing has to resume in ShowText, because OnCompleteShowPage ignores page
                // reports in any other state.
                _state = State::ShowText;
                if (TextController* t = _textController.Get()) t->NextPage();
            }
            break;
        default: break;
    }
}

}  // namespace TextWindow
