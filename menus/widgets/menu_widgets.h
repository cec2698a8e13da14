// Small scene components that the menu screens compose: numbered pictures,
// a picture number applied to a group, a highlighted toggle row, a button with
// a count badge and a stage button's star. They hold no game data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/numbered_image.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// An image that shows picture n of its sprite list.
class ChangeImage : public engine::Component {
public:
    // Out-of-range numbers change nothing.
    void Run(unsigned int no);
    void Serialize(engine::Archive& ar) {
        ar("_tex", _tex);
        ar("_image", _image);
    }

    std::vector<std::string> _tex;
    engine::Ref<engine::ui::Image> _image;
};

// One picture number applied to every image of a group; reapplied whenever the
// object is enabled.
class ChangeImageControllerSimple : public NumberedImage {
public:
    void Run();
    // Stored unsigned: a negative number matches no picture.
    void Change(int no) override;
    unsigned int imageNo() const override { return _imageNo; }

    void OnEnable() override { Run(); }
    void Serialize(engine::Archive& ar) {
        ar("_imageNo", _imageNo);
        ar("_images", _images);
    }

    unsigned int _imageNo = 0;
    std::vector<engine::Ref<ChangeImage>> _images;
};

// The same with the button the pictures belong to.
class ChangeImageController : public ChangeImageControllerSimple {
public:
    engine::ui::Button* button() const { return _button.Get(); }
    void Serialize(engine::Archive& ar) {
        ChangeImageControllerSimple::Serialize(ar);
        ar("_button", _button);
    }

    engine::Ref<engine::ui::Button> _button;
};

// A row of entries of which one is highlighted (picture 1) and pushed apart by
// `_offset` pixels; the others show picture 0 at x 0.
class ToggleControl : public engine::Component {
public:
    struct Data {
        engine::Ref<ChangeImage> img;
        engine::Ref<ChangeImage> imgShadow;
        engine::Ref<engine::ui::RectTransform> pos;
        engine::Ref<engine::ui::RectTransform> posIcon;
        void Serialize(engine::Archive& ar) {
            ar("img", img);
            ar("imgShadow", imgShadow);
            ar("pos", pos);
            ar("posIcon", posIcon);
        }
    };

    // A number outside the entries selects none of them.
    void Change(int pageNo);
    int pageNo() const { return _pageNo; }

    void Start() override { Change(_pageNo); }
    void Serialize(engine::Archive& ar) {
        ar("_pageNo", _pageNo);
        ar("_offset", _offset);
        ar("_data", _data);
    }

    int _pageNo = 0;
    int _offset = 0;
    std::vector<Data> _data;
};

// A button with a count badge (triggers "badge_On" / "badge_Off").
class NoticeBadgeButton : public engine::Component {
public:
    void SetCount(int count);
    engine::rx::Observable<engine::rx::Unit> pressButton() const;

    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_count", _count);
    }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _count;
};

// One star of a stage button: "Cleared" or "NotCleared", replayed whenever the
// object is enabled.
class MapStageButtonStar : public engine::Component {
public:
    void SetCleared();
    void SetNotCleared();
    // 0 until a state is chosen.
    std::int32_t anmStateHash() const { return _anmStateHash; }

    void OnEnable() override;
    void Serialize(engine::Archive& ar) { ar("_animator", _animator); }

    std::int32_t _anmStateHash = 0;
    engine::Ref<engine::Animator> _animator;

private:
    void Set(std::int32_t hash);
    void PlayRemembered();
};

// Plays a remembered animation state at once when the animator runs; shared by
// the widgets that replay their state on enable.
bool PlayStateIfActive(engine::Animator* animator, std::int32_t stateHash);
