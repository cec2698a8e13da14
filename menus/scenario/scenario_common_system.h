// ScenarioCommonSystem: the controls every cut-scene shares (template
// "Game/Prefab/Scenario/ScenarioCommonSystem"): the skip button.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/sources.h"
#include "engine/ui/button.h"

class ScenarioCommonSystem : public engine::Component {
public:
    engine::ui::Button* skipButton() const { return _skipButton.Get(); }
    // Without a button this returns a stream that never fires, so a caller can subscribe without a
    // null check. A missing skip button then means that the cut-scene has to run to its end.
    engine::rx::Observable<engine::rx::Unit> onPressSkip() const {
        const engine::ui::Button* b = _skipButton.Get();
        return b != nullptr ? b->onClick() : engine::rx::Never<engine::rx::Unit>();
    }

    void Serialize(engine::Archive& ar) { ar("_skipButton", _skipButton); }

    engine::Ref<engine::ui::Button> _skipButton;
};
