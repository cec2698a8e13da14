// One received item (name × amount and its icon) that waits for a tap. Its
// animation calls OnEnableStart (text and icon in), OnEnableTapToNext (taps
// count from here) and OnEnableExit (the item has left); it moves
// None → WaitTap → WaitExit → None. A touch outside WaitTap does nothing.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/ui_manager.h"

class ResultGetItem : public engine::Component {
public:
    class Data {
    public:
        Data(std::string itemName, std::string itemId, int ammount)
            : _itemName(std::move(itemName)), _itemId(std::move(itemId)), _ammount(ammount) {}
        const std::string& itemName() const { return _itemName; }
        const std::string& itemId() const { return _itemId; }
        int ammount() const { return _ammount; }

    private:
        std::string _itemName;
        std::string _itemId;
        int _ammount;
    };

    enum class State : int { None = 0, WaitTap = 1, WaitExit = 2 };

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_itemText", _itemText);
        ar("_iconImage", _iconImage);
    }

    // A first item starts its entry at once; a later one asks the animation to
    // run the entry again ("Retry_on"). iconProvider may be null (no icon).
    void Entry(const Data& data, const IItemIconProvider* iconProvider, bool first, bool last);
    engine::rx::Observable<engine::rx::Unit> onCompleteExit() const { return _onCompleteExit.AsObservable(); }

    // Animation events.
    void OnEnableStart();
    void OnEnableTapToNext();
    void OnEnableExit();

    State state() const { return _state; }
    const std::string& text() const { return _text; }

    engine::Ref<engine::ui::Text> _itemText;  // may be absent
    engine::Ref<engine::ui::Image> _iconImage;
    // Taken from the object when it is created, unless given before.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<TouchInput> _touchInput;

private:
    bool _last = false;
    std::string _text;
    std::string _sprite;
    State _state = State::None;
    engine::rx::Subject<engine::rx::Unit> _onCompleteExit;
};
