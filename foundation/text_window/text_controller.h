// TextWindow.TextController: types a balloon's text one character at a time
// (at most one per frame, every `_charIntervalTime` seconds) over the pages of
// its rich-text component, and reports each filled page.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/text.h"

namespace TextWindow {

class TextController : public engine::Component {
public:
    enum class State { None = 0, CountText = 1 };
    enum class UpdateCharResult { Continue = 0, CompletePage = 1, CompletePageAll = 2 };

    struct Data {
        std::string _text;
        float _charIntervalTime = 0.05f;
        void Serialize(engine::Archive& ar) {
            ar("_text", _text);
            ar("_charIntervalTime", _charIntervalTime);
        }
    };

    void OnCreate() override;
    void Update() override;

    // Sets the text with its first character visible on page 1 and starts typing.
    void Show(const std::string& text, float charIntervalTime);
    // Shows the next page and goes on typing where the count stopped.
    void NextPage();
    // While typing: completes the page (or the text) at once.
    void Skip();
    void Clear();

    State state() const { return _state; }
    int visibleCharnum() const { return _visibleCharnum; }
    engine::ui::Text* text() const { return _text.Get(); }
    // True when the whole text has been shown, false when a page has been filled.
    engine::rx::Observable<bool> onCompleteShowPage() const { return _onCompleteShowPage.AsObservable(); }

    void Serialize(engine::Archive& ar) {
        ar("_text", _text);
        ar("_charIntervalTime", _charIntervalTime);
    }

private:
    engine::ui::Text* textComponent();
    UpdateCharResult UpdateChar();
    void Complete(UpdateCharResult result);

    State _state = State::None;
    float _timer = 0.0f;
    int _visibleCharnum = 0;
    float _charIntervalTime = 0.05f;
    engine::Ref<engine::ui::Text> _text;
    engine::rx::Subject<bool> _onCompleteShowPage;
};

}  // namespace TextWindow
