/*
 * Implements the picture, toggle, badge and star widgets. Picture numbers pass from a controller
 * or toggle row down to ChangeImage, which does the range check for all of them. The star
 * remembers its state hash so that it can be played again on enable.
 */
#include "menus/widgets/menu_widgets.h"

#include "engine/anim/animator_ids.h"
#include "engine/rx/sources.h"

// Returns false without playing for a null animator, the hash 0 or an animator that is not
// running; callers keep the hash and try again on enable.
bool PlayStateIfActive(engine::Animator* animator, std::int32_t stateHash) {
    if (animator == nullptr || stateHash == 0 || !animator->isActiveAndEnabled()) return false;
    return animator->Play(stateHash);
}

void ChangeImage::Run(unsigned int no) {
    if (no >= _tex.size()) return;
    if (engine::ui::Image* image = _image.Get()) image->SetSprite(_tex[no]);
}

void ChangeImageControllerSimple::Run() {
    for (const engine::Ref<ChangeImage>& image : _images) {
        if (ChangeImage* i = image.Get()) i->Run(_imageNo);
    }
}

void ChangeImageControllerSimple::Change(int no) {
    // -1 becomes the largest unsigned value, which ChangeImage::Run rejects, leaving the pictures
    // as they are.
    _imageNo = static_cast<unsigned int>(no);
    Run();
}

void ToggleControl::Change(int pageNo) {
    _pageNo = pageNo;
    for (std::size_t i = 0; i < _data.size(); ++i) {
        const Data& d = _data[i];
        // The sign is tested before the cast, as a negative page would otherwise turn into a huge
        // index.
        const bool selected = pageNo >= 0 && static_cast<std::size_t>(pageNo) == i;
        const unsigned int picture = selected ? 1u : 0u;
        if (ChangeImage* img = d.img.Get()) img->Run(picture);
        if (ChangeImage* shadow = d.imgShadow.Get()) shadow->Run(picture);
        // With an offset of 20 the selected entry goes to x 20 and its icon to -20; y is kept.
        const float x = selected ? static_cast<float>(_offset) : 0.0f;
        if (engine::ui::RectTransform* pos = d.pos.Get()) {
            pos->SetAnchoredPosition({x, pos->anchoredPosition().y});
        }
        if (engine::ui::RectTransform* icon = d.posIcon.Get()) {
            icon->SetAnchoredPosition({-x, icon->anchoredPosition().y});
        }
    }
}

void NoticeBadgeButton::SetCount(int count) {
    // Counts below 1 switch the badge off, though the text is still updated.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(count < 1 ? "badge_Off" : "badge_On");
    if (engine::ui::Text* text = _count.Get()) text->SetText(std::to_string(count));
}

engine::rx::Observable<engine::rx::Unit> NoticeBadgeButton::pressButton() const {
    const engine::ui::Button* b = _button.Get();
    return b != nullptr ? b->onClick() : engine::rx::Never<engine::rx::Unit>();
}

void MapStageButtonStar::SetCleared() {
    static const std::int32_t hash = engine::StringToHash("Cleared");
    Set(hash);
}

void MapStageButtonStar::SetNotCleared() {
    static const std::int32_t hash = engine::StringToHash("NotCleared");
    Set(hash);
}

// The hash is stored first, so a star set while inactive shows the right state once enabled.
void MapStageButtonStar::Set(std::int32_t hash) {
    _anmStateHash = hash;
    PlayRemembered();
}

void MapStageButtonStar::OnEnable() { PlayRemembered(); }

void MapStageButtonStar::PlayRemembered() { PlayStateIfActive(_animator.Get(), _anmStateHash); }
