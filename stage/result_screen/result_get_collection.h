// One row of collection icons (fit album or souvenirs) with its title, waiting
// for a tap. Hidden until Entry and again after its exit. Its animation calls
// OnEnableStart, OnEnableTapToNext and OnEnableExit; it moves
// None → WaitTap → WaitExit → None. A touch outside WaitTap does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/text.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/ui_manager.h"
#include "stage/result_screen/result_get_collection_icon.h"

class ResultGetCollection : public engine::Component {
public:
    class Data {
    public:
        enum class Type : int { FitAlbum = 0, Omiyage = 1 };
        explicit Data(std::string itemId) : _itemId(std::move(itemId)) {}
        const std::string& itemId() const { return _itemId; }

    private:
        std::string _itemId;
    };

    enum class State : int { None = 0, WaitTap = 1, WaitExit = 2 };

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_titleName", _titleName);
        ar("_titleText", _titleText);
        ar("_iconImage", _iconImage);
    }

    // rows: no more than there are icons (the rest are dropped, logged).
    // iconProvider may be null (no icons drawn).
    void Entry(const std::vector<Data>& rows, const IItemIconProvider* iconProvider, Data::Type type);
    engine::rx::Observable<engine::rx::Unit> onCompleteExit() const { return _onCompleteExit.AsObservable(); }

    // Animation events.
    void OnEnableStart() {}
    void OnEnableTapToNext();
    void OnEnableExit();

    State state() const { return _state; }

    std::vector<std::string> _titleName;  // by Data::Type
    engine::Ref<engine::ui::Text> _titleText;
    std::vector<engine::Ref<ResultGetCollectionIcon>> _iconImage;
    // Taken from the object when it is created, unless given before.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<TouchInput> _touchInput;

private:
    engine::rx::Subject<engine::rx::Unit> _onCompleteExit;
    State _state = State::None;
};
