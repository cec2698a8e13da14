/*
 * Passes balloon requests from a timeline on to a referenced window controller, after filling in
 * sizes and typing intervals from a parameter asset. The reference is looked up on each call. When
 * it is empty, Show and Close do nothing, the balloon counts as not busy and its completion never
 * comes.
 */
#include "foundation/text_window/text_window_controller_for_timeline.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"

namespace TextWindow {

// A failed load leaves `_param` null, so the next call tries and logs again.
const TextWindowParam* TextWindowControllerForTimeline::param() {
    if (_param == nullptr) {
        _param = engine::Resources::Load<TextWindowParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("TextWindowControllerForTimeline: no parameters '" + _paramPath + "'");
    }
    return _param;
}

void TextWindowControllerForTimeline::Show(const Data& data, bool manualClose) {
    TextWindowController* controller = _windowController.Get();
    if (controller == nullptr) return;
    // All zeros: without the asset a Medium balloon is 0 by 0 with a zero character interval,
    // while Custom kinds still keep their own numbers.
    static const TextWindowParam kNone;
    const TextWindowParam& p = param() != nullptr ? *param() : kNone;
    TextWindowShapeController::ShapeData shape = data._data._windowShapeData;
    if (data._windowSizeType != TextWindowParam::WindowSizeType::Custom) {
        const TextWindowParam::WindowSize size = p.GetWindowSize(data._windowSizeType);
        shape._width = size._width;
        shape._height = size._height;
    }
    TextController::Data text = data._data._textData;
    if (data._textSpeedType != TextWindowParam::SpeedType::Custom) {
        text._charIntervalTime = p.GetCharIntervalTime(data._textSpeedType);
    }
    controller->Show(shape, text, p.nextPageInputWaitTime(), manualClose);
}

void TextWindowControllerForTimeline::Close() {
    if (TextWindowController* controller = _windowController.Get()) controller->Close();
}

bool TextWindowControllerForTimeline::isBusy() const {
    const TextWindowController* controller = _windowController.Get();
    return controller != nullptr && controller->isBusy();
}

engine::rx::Observable<engine::rx::Unit> TextWindowControllerForTimeline::onComplete() const {
    const TextWindowController* controller = _windowController.Get();
    // Never neither emits nor ends, so a subscriber simply waits.
    return controller != nullptr ? controller->onComplete() : engine::rx::Never<engine::rx::Unit>();
}

}  // namespace TextWindow
