// The KIV top's stage buttons: a button with a remembered animation state, its
// two-star area (star 0 a clear in the Normal form, star 1 in another form), and
// the manager that holds the buttons' stage data and merges their presses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "menus/widgets/menu_widgets.h"

class KIV_TopGameButtonStarArea : public engine::Component {
public:
    // Shows the area ("On") and one star per flag.
    void SetStarNum(const std::vector<bool>& state);
    std::int32_t anmStateHash() const { return _anmStateHash; }

    void OnEnable() override { PlayStateIfActive(_animator.Get(), _anmStateHash); }
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_stars", _stars);
    }

    std::int32_t _anmStateHash = 0;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<MapStageButtonStar>> _stars;
};

class KIV_TopGameButton : public engine::Component {
public:
    // A disabled button shows "Disabled" and takes no press; an enabled one is
    // left as the scene made it. Flags, when given, go to the star area.
    void Initialize(bool isEnable, const std::optional<std::vector<bool>>& flags);
    engine::rx::Observable<engine::rx::Unit> onPress() const;
    engine::ui::Button* button() const { return _button.Get(); }
    KIV_TopGameButtonStarArea* starArea() const { return _starArea.Get(); }
    std::int32_t anmStateHash() const { return _anmStateHash; }

    void OnEnable() override { PlayStateIfActive(_animator.Get(), _anmStateHash); }
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_starArea", _starArea);
    }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<KIV_TopGameButtonStarArea> _starArea;
    std::int32_t _anmStateHash = 0;
};

class KIV_TopGameButtonManager : public engine::Component {
public:
    // One stage button's data: the stage scene's name (case ignored), the
    // episode and stage ids, and whether it is the limited-fit stage.
    struct Data {
        engine::Ref<KIV_TopGameButton> _button;
        std::string _scene;
        std::string _episodeId;
        std::string _stageId;
        bool _limitedFit = false;

        KIV_TopGameButton* button() const { return _button.Get(); }
        const std::string& scene() const { return _scene; }
        const std::string& episodeId() const { return _episodeId; }
        const std::string& stageId() const { return _stageId; }
        bool limitedFit() const { return _limitedFit; }
        void Serialize(engine::Archive& ar) {
            ar("_button", _button);
            ar("_scene", _scene);
            ar("_episodeId", _episodeId);
            ar("_stageId", _stageId);
            ar("_limitedFit", _limitedFit);
        }
    };

    // Every entry but the last shows its stage's clear flags; the last (the
    // limited-fit stage) is enabled only once the fourth stage is unlocked.
    void Initialize();
    // The pressed entry's data.
    engine::rx::Observable<Data> onSelect();
    const std::vector<Data>& datas() const { return _data; }

    void OnCreate() override { Hook(); }
    void Serialize(engine::Archive& ar) { ar("_data", _data); }

    std::vector<Data> _data;

private:
    void Hook();
    engine::rx::Subject<Data> _onSelect;
    bool _hooked = false;
};
