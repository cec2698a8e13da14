// The home screen's mission page (daily and normal lists of mission rows) and
// its reward confirm page.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/rx/subject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/ui/table_view_cell.h"
#include "foundation/ui/table_view_controller.h"
#include "menus/home/home_page_view.h"
#include "menus/home/home_records.h"
#include "menus/widgets/menu_widgets.h"

// A row's one button: picture 0 "do", 1 "get".
class MissionButton : public engine::Component {
public:
    // Not interactable (picture kept) for an inactive or received row; else
    // "get" when cleared, "do" otherwise.
    void SetState(const MissionRowData& row);
    ChangeImageController* button() const { return _button.Get(); }
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
    }
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ChangeImageController> _button;
};

// A row's progress: the running bar, or the full bar at the target.
class MissionBarManager : public engine::Component {
public:
    static constexpr const char* TEXT_FORMAT = "{0} / {1}";
    void Set(int value, int max);
    void Serialize(engine::Archive& ar) {
        ar("_image", _image);
        ar("_text", _text);
    }
    std::vector<engine::Ref<engine::ui::Image>> _image;  // 0 running, 1 full
    engine::Ref<engine::ui::Text> _text;
};

class MissionTableViewItem : public TableViewCell<MissionRowData*> {
public:
    using Data = MissionRowData;
    static constexpr const char* PRESENT_NUM_FORMAT = "×{0}";

    void OnCreate() override;
    void UpdateContent(MissionRowData* const& row) override;
    float CellHeight(MissionRowData* const&) override { return height(); }
    // The end of the stamp animation: releases its input block.
    void OnPressStamp();
    MissionRowData* data() const { return _data; }
    bool stamping() const { return _stamping; }

    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_progressImage", _progressImage);
        ar("_missionText", _missionText);
        ar("_iconImage", _iconImage);
        ar("_presentNumText", _presentNumText);
    }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<MissionButton> _button;
    engine::Ref<MissionBarManager> _progressImage;
    engine::Ref<engine::ui::Text> _missionText;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _presentNumText;

private:
    MissionRowData* _data = nullptr;
    bool _stamping = false;
};

class MissionTableViewController : public TableViewController<MissionRowData*> {
public:
    // Badge: the rows cleared without their reward.
    void SetData(const std::vector<MissionRowData*>& rows);
    void Serialize(engine::Archive& ar) {
        TableViewController<MissionRowData*>::Serialize(ar);
        ar("_animator", _animator);
        ar("_numText", _numText);
    }
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Text> _numText;
};

class HomeMissionContentsUIView : public HomePageView {
public:
    using EntryInfo = MissionEntryInfo;

    // entryInfo: a MissionEntryInfo*. A second Entry while shown only refreshes.
    void Entry(const std::any& entryInfo) override;
    void UpdateContent(const MissionEntryInfo& info);
    // A row's button: the get stream for a cleared row, else the do stream.
    void OnPressButton(MissionTableViewItem& cell);
    engine::rx::Observable<MissionRowData*> onPressDoButton() const { return _onPressDoButton.AsObservable(); }
    engine::rx::Observable<MissionRowData*> onPressGetButton() const { return _onPressGetButton.AsObservable(); }
    MissionTableViewController* dailyList() const { return _dailyMissionTableView.Get(); }
    MissionTableViewController* normalList() const { return _normalMissionTableView.Get(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_dailyMissionTableView", _dailyMissionTableView);
        ar("_normalMissionTableView", _normalMissionTableView);
        ar("_selectButton", _selectButton);
        ar("_animator", _animator);
    }

    engine::Ref<MissionTableViewController> _dailyMissionTableView;
    engine::Ref<MissionTableViewController> _normalMissionTableView;
    std::vector<engine::Ref<NoticeBadgeButton>> _selectButton;  // 0 daily, 1 normal
    engine::Ref<engine::Animator> _animator;

private:
    engine::rx::Subject<MissionRowData*> _onPressDoButton;
    engine::rx::Subject<MissionRowData*> _onPressGetButton;
};

class HomeMissionContentsConfirmUIView : public HomePageView {
public:
    using EntryInfo = MissionConfirmEntryInfo;
    static constexpr const char* INFO_FORMAT = "{0} ×{1}";

    // entryInfo: a MissionConfirmEntryInfo.
    void Entry(const std::any& entryInfo) override;
    engine::rx::Observable<engine::rx::Unit> onSelectClose() const { return Clicks(_closeButton.Get()); }
    engine::ui::Button* closeButton() const { return _closeButton.Get(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_closeButton", _closeButton);
        ar("_infoText", _infoText);
        ar("_itemImage", _itemImage);
        ar("_animator", _animator);
    }

    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Text> _infoText;
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::Animator> _animator;
};
