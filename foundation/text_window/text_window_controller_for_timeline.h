// TextWindow.TextWindowControllerForTimeline: the balloon as a timeline track
// sees it. Show resolves the size and speed kinds through TextWindowParam
// (a Custom kind takes the data's own values) and opens the balloon.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/text_window/text_window_controller.h"
#include "foundation/text_window/text_window_param.h"

namespace TextWindow {

class TextWindowControllerForTimeline : public engine::Component {
public:
    struct Data {
        TextWindowParam::SpeedType _textSpeedType = TextWindowParam::SpeedType::Default;
        TextWindowParam::WindowSizeType _windowSizeType = TextWindowParam::WindowSizeType::Medium;
        TextWindowController::Data _data;
        void Serialize(engine::Archive& ar) {
            ar("_textSpeedType", _textSpeedType);
            ar("_windowSizeType", _windowSizeType);
            ar("_data", _data);
        }
    };

    void Show(const Data& data, bool manualClose);
    void Close();
    bool isBusy() const;
    engine::rx::Observable<engine::rx::Unit> onComplete() const;

    TextWindowController* windowController() const { return _windowController.Get(); }
    // The parameter asset: the one at `_paramPath`, loaded on first use.
    const TextWindowParam* param();

    void Serialize(engine::Archive& ar) {
        ar("_param", _paramPath);
        ar("_windowController", _windowController);
    }

private:
    std::string _paramPath = TextWindowParam::ASSET_PATH;
    const TextWindowParam* _param = nullptr;
    engine::Ref<TextWindowController> _windowController;
};

}  // namespace TextWindow
