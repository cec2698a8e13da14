// TextWindow.TextWindowController: one speech balloon. Show opens the frame,
// which then types the text page by page; between pages it waits
// `_nextPageInputWaitTime` seconds before a new touch turns the page, and the
// touch on the last page closes it. A manual-close balloon shows its first
// page and stays until its owner closes it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "foundation/input/touch_input.h"
#include "foundation/text_window/text_controller.h"
#include "foundation/text_window/text_window_shape_controller.h"

namespace TextWindow {

class TextWindowController : public engine::Component {
public:
    enum class State {
        None = 0,
        EnterWindow = 1,
        ShowText = 2,
        WaitAcceptNextTap = 3,
        WaitNextTap = 4,
        ExitWindow = 5
    };

    struct Data {
        TextWindowShapeController::ShapeData _windowShapeData;
        TextController::Data _textData;
        float _nextPageInputWaitTime = 0.3f;
        void Serialize(engine::Archive& ar) {
            ar("_windowShapeData", _windowShapeData);
            ar("_textData", _textData);
            ar("_nextPageInputWaitTime", _nextPageInputWaitTime);
        }
    };

    void OnCreate() override;
    void Update() override;

    void Show(const TextWindowShapeController::ShapeData& shape, const TextController::Data& text,
              float nextPageInputWaitTime, bool manualClose);
    void Close();

    State state() const { return _state; }
    bool isBusy() const { return _state != State::None; }
    bool showLastPage() const { return _showLastPage; }
    // The frame's exit completed (the balloon closed).
    engine::rx::Observable<engine::rx::Unit> onComplete() const;

    TextController* textController() const { return _textController.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_textController", _textController);
        ar("_windowShapeController", _windowShapeController);
        ar("_nextButtonController", _nextButtonController);
        ar("_touchInput", _touchInput);
    }

private:
    void Hook();
    TouchInput* touchInput();
    bool NewTouch();
    void OnCompleteShowPage(bool all);

    engine::Ref<TextController> _textController;
    engine::Ref<TextWindowShapeController> _windowShapeController;
    engine::Ref<TextWindowNextPageAnmController> _nextButtonController;
    // None: the game's touch poller.
    engine::Ref<TouchInput> _touchInput;

    Data _data;
    bool _showLastPage = false;
    bool _manualClose = false;
    float _timer = 0.0f;
    State _state = State::None;
    bool _hooked = false;
};

}  // namespace TextWindow
