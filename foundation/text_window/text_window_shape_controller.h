// TextWindow.TextWindowShapeController: the balloon frame. Show opens it with
// its animator's "On" state in the given shape and size; Eixt plays "Off".
// Leaving "On" reports the entry complete; leaving "Off" reports the exit and
// deactivates the frame.
#pragma once

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/rect_transform.h"

namespace TextWindow {

// The numbers go to the animator as integer parameters and through Serialize, so changing one
// alters which look an existing value selects. The same holds for the two enums below.
enum class WindowShape { Default = 0, Giza = 1, System = 2 };
enum class FukidashiShape { Default = 0, Thought = 1 };
enum class FukidashiDir { Bottom = 0, Side = 1 };

class TextWindowShapeController : public engine::Component {
public:
    struct ShapeData {
        WindowShape _windowShape = WindowShape::Default;
        FukidashiShape _fukidashiShape = FukidashiShape::Default;
        FukidashiDir _fukidashiDir = FukidashiDir::Bottom;
        // A timeline overrides this width and height unless its size kind is Custom.
        float _width = 800.0f;
        float _height = 240.0f;
        void Serialize(engine::Archive& ar) {
            ar("_windowShape", _windowShape);
            ar("_fukidashiShape", _fukidashiShape);
            ar("_fukidashiDir", _fukidashiDir);
            ar("_width", _width);
            ar("_height", _height);
        }
    };

    void OnCreate() override;

    void Show(const ShapeData& data);
    void Eixt();

    // Listeners get only what is raised after they subscribe, since a Subject keeps no past
    // values; AsObservable keeps them from raising the event themselves.
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const { return _onEntryComplete.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const { return _onExitComplete.AsObservable(); }

    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_windowRect", _windowRect);
    }

    // The same id is given to Play and compared with a notice's fullPathHash.
    static std::int32_t OnStateId();
    static std::int32_t OffStateId();

private:
    engine::Animator* animator();
    void OnStateExit(const engine::AnimatorStateNotice& notice);

    engine::rx::Subject<engine::rx::Unit> _onEntryComplete;
    engine::rx::Subject<engine::rx::Unit> _onExitComplete;
    // May be left empty in the data: animator() then looks on the object itself.
    engine::Ref<engine::Animator> _animator;
    // When empty, Show leaves the size as it is.
    engine::Ref<engine::ui::RectTransform> _windowRect;
};

// TextWindow.TextWindowNextPageAnmController: the next-page marker.
class TextWindowNextPageAnmController : public engine::Component {
public:
    void On();
    void Off();
    void Serialize(engine::Archive& ar) { ar("_animator", _animator); }

private:
    // Has no fallback: while empty, On and Off do nothing.
    engine::Ref<engine::Animator> _animator;
};

}  // namespace TextWindow
