// The three pages over the stage map: the stage-ready page (title, star
// challenges, quota, best results, the equipped change button, start /
// change / close), the change-button list and the change-button confirm page
// (the chosen button's stats against the equipped one's). Pages show what the
// data model fills in and report presses; the presenter decides.
#pragma once

#include <string>
#include <vector>

#include "common/player_type.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/ui/table_view_cell.h"
#include "foundation/ui/table_view_controller.h"
#include "menus/map/menu_screen_support.h"
#include "stage/pause/map_contents_ready_mission_info.h"

// One change button as the map's pages show it.
struct MapChangeButtonData {
    // The key the pages and the status model share for a button, such as "change/normal" or
    // "change/macho"; the equipped button is recognised by it, not by name or type.
    std::string id;
    PlayerType buttonType = PlayerType::Normal;
    int rank = 1;
    bool equipped = false;
    std::string name;
};

// A change button's name and rank, pressable or not.
class MapChangeButtonPanel : public engine::Component {
public:
    void UpdateContent(const MapChangeButtonData& data);
    void SetInteractable(bool interactable);
    const MapChangeButtonData& data() const { return _data; }
    engine::rx::Observable<engine::rx::Unit> onPress() const { return MenuScreen::Clicks(_button); }

    // Each string is the archive's key for the reference beside it. The shown record is left out
    // on purpose of the list: _data exists only at run time and holds its defaults (empty id,
    // Normal, rank 1) until it is filled.
    void Serialize(engine::Archive& ar) {
        ar("_button", _button);
        ar("_nameText", _nameText);
        ar("_rankText", _rankText);
        ar("_equippedMark", _equippedMark);
    }

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::GameObject> _equippedMark;

private:
    MapChangeButtonData _data;
};

// After Initialize the list has _MaxMissionNum rows whatever the input: 2 infos give 5 rows with
// the last 3 inactive, and of 6 infos the sixth gets no row. Calling it again reuses that count
// instead of adding rows.
class MapContentsReadyMissionInfoManager : public engine::Component {
public:
    static constexpr int _MaxMissionNum = 5;
    struct Info {
        std::string missionText;
        bool cleared = false;
    };
    // Shows the first five infos; rows beyond the infos are hidden.
    void Initialize(const std::vector<Info>& infos);
    const std::vector<engine::Ref<MapContentsReadyMissionInfo>>& missionInfos() const { return _missionInfos; }

    void Serialize(engine::Archive& ar) { ar("_baseItem", _baseItem); }

    // The one row that comes from the saved scene; the rows in _missionInfos are not archived, so
    // they exist only after Initialize.
    engine::Ref<MapContentsReadyMissionInfo> _baseItem;

private:
    std::vector<engine::Ref<MapContentsReadyMissionInfo>> _missionInfos;
};

class MapContentsReadyUIView : public MenuPageView {
public:
    // Travels to Entry inside a std::any, which matches on the exact type. The other pages have
    // their own nested EntryInfo, and those do not convert to this one.
    struct EntryInfo {
        // Selects what the best-result line shows: the distance in "m" for a fit street, the clear
        // time in "秒" otherwise.
        bool fitStreet = false;
        std::string stageName;
        std::vector<MapContentsReadyMissionInfoManager::Info> missionInfo;
        int norma = 0;
        int score = 0;
        int clearTime = 0;
        int moveDist = 0;
        MapChangeButtonData equipButtonData;
    };

    // entryInfo: an EntryInfo.
    void Entry(const std::any& entryInfo) override;
    engine::rx::Observable<engine::rx::Unit> close() const;
    engine::rx::Observable<engine::rx::Unit> start() const { return MenuScreen::Clicks(_startButton); }
    engine::rx::Observable<engine::rx::Unit> changeButton() const { return MenuScreen::Clicks(_changeButton); }
    void EntryButton();
    void ExitButton();
    // Refreshes the equipped panel while the page stays open, so that a button equipped on the
    // confirm page appears here without a new Entry.
    void ChangeEquipButton(const MapChangeButtonData& data);
    // Only reports the cancel. The page does not hide itself here, so it stays up until a listener
    // acts.
    void OnCancel() { _onClose.OnNext(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_missionInfoManager", _missionInfoManager);
        ar("_title", _title);
        ar("_closeButton", _closeButton);
        ar("_startButton", _startButton);
        ar("_changeButton", _changeButton);
        ar("_equipButton", _equipButton);
        ar("_norma", _norma);
        ar("_score", _score);
        ar("_clearTime", _clearTime);
        ar("_clearTimeLabel", _clearTimeLabel);
        ar("_clearTimeLabelCount", _clearTimeLabelCount);
        ar("_stageTypeSwitchAnm", _stageTypeSwitchAnm);
    }

    engine::Ref<MapContentsReadyMissionInfoManager> _missionInfoManager;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _startButton;
    engine::Ref<engine::ui::Button> _changeButton;
    // A display panel for the equipped button. Don't confuse it with _changeButton, which opens
    // the list, or with the confirm page's _equipButton, which is the press that equips.
    engine::Ref<MapChangeButtonPanel> _equipButton;
    engine::Ref<engine::ui::Text> _norma;
    engine::Ref<engine::ui::Text> _score;
    // Holds the distance instead of the time on a fit street; the two labels below have to change
    // along with it, or the number reads in the wrong unit.
    engine::Ref<engine::ui::Text> _clearTime;
    engine::Ref<engine::ui::Text> _clearTimeLabel;
    engine::Ref<engine::ui::Text> _clearTimeLabelCount;
    engine::Ref<engine::Animator> _stageTypeSwitchAnm;

private:
    engine::rx::Subject<engine::rx::Unit> _onClose;
};

// Declared ahead because the cell holds a reference to the controller while the controller's class
// comes later. Inline code in the cell can therefore name the controller but not call it.
class MapContentsButtonSelectTableViewController;

// A list cell: one change button; a press goes to the list.
class MapChangeButtonCell : public TableViewCell<MapChangeButtonData> {
public:
    void OnCreate() override;
    void UpdateContent(const MapChangeButtonData& record) override;
    // The record is ignored: a row is as high as the cell itself, so longer content does not make
    // it grow.
    float CellHeight(const MapChangeButtonData&) override { return height(); }
    MapChangeButtonPanel* panel() const { return _panel.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_panel", _panel);
        ar("_controller", _controller);
    }

    engine::Ref<MapChangeButtonPanel> _panel;
    engine::Ref<MapContentsButtonSelectTableViewController> _controller;
};

// A press travels from the panel's button to the cell, from there to OnPressButton, and leaves
// through onSelect as a whole record. The controller decides nothing about equipping.
class MapContentsButtonSelectTableViewController : public TableViewController<MapChangeButtonData> {
public:
    // Takes the list and rebuilds the cells (again on the next frame, once a
    // page that has just been shown is laid out).
    void Initialize(const std::vector<MapChangeButtonData>& data);
    void Update() override;
    // The record is read from the panel at the moment of the press, so a cell that has been
    // refilled reports the row it shows now.
    void OnPressButton(const MapChangeButtonPanel& item) { _onSelect.OnNext(item.data()); }
    engine::rx::Observable<MapChangeButtonData> onSelect() const { return _onSelect.AsObservable(); }

private:
    engine::rx::Subject<MapChangeButtonData> _onSelect;
    // Carries the second rebuild over from Initialize to the next Update.
    bool _refresh = false;
};

class MapContentsButtonSelectUIView : public MenuPageView {
public:
    struct EntryInfo {
        // Shown apart from the list, which leaves the equipped button out: with Normal equipped
        // and Macho owned, this is "change/normal" and tableDataList holds only "change/macho".
        MapChangeButtonData curButton;
        std::vector<MapChangeButtonData> tableDataList;
    };

    void Entry(const std::any& entryInfo) override;
    // Only an open page plays its exit.
    void Exit() override;
    engine::rx::Observable<MapChangeButtonData> onSelect() const;
    // Carries the close button's clicks and nothing else; this page has no cancel subject like the
    // ready and confirm pages.
    engine::rx::Observable<engine::rx::Unit> onClose() const { return MenuScreen::Clicks(_closeButton); }
    void ChangeEquipButton(const MapChangeButtonData& data);
    MapContentsButtonSelectTableViewController* tableView() const { return _tableViewController.Get(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_tableViewController", _tableViewController);
        ar("_curEquipButton", _curEquipButton);
        ar("_closeButton", _closeButton);
    }

    engine::Ref<MapContentsButtonSelectTableViewController> _tableViewController;
    engine::Ref<MapChangeButtonPanel> _curEquipButton;
    engine::Ref<engine::ui::Button> _closeButton;
};

// One stat row: the chosen button's value and its difference to the equipped one.
class MapButtonStatusItem : public engine::Component {
public:
    struct Data {
        float param = 0.0f;
        float effect = 0.0f;
        // Both values are floats whatever the stat, so the row cannot tell from them whether the
        // stat is a whole number; this flag carries that.
        bool integer = true;
    };
    void UpdateContent(const Data& data);
    void Serialize(engine::Archive& ar) {
        ar("_paramText", _paramText);
        ar("_effectText", _effectText);
    }
    engine::Ref<engine::ui::Text> _paramText;
    engine::Ref<engine::ui::Text> _effectText;
};

// Entry receives the chosen button with its texts and stats already worked out, and the page only
// displays them. Equipping is reported through equip() and leaving through close(); the equipped
// state itself changes elsewhere.
class MapContentsButtonConfirmUIView : public MenuPageView {
public:
    static constexpr const char* NO_SPECIAL_TEXT = "なし";
    struct InformationData {
        std::string name;
        std::string flavorText;
        int rank = 1;
        bool canRankUp = false;
        int curNum = 0;
        int requiredNum = 0;
    };
    struct EntryInfo {
        std::string id;
        std::string specialParamText;
        // Zero or below means the button has no special: the page then shows NO_SPECIAL_TEXT in
        // place of specialParamText and hides the number. With 5 it shows both the text and "5".
        int specialParam = 0;
        // A key into the button images, such as "Pom/Normal", not the picture itself.
        std::string screenShot;
        MapChangeButtonData buttonItemData;
        InformationData informationData;
        std::vector<MapButtonStatusItem::Data> statusData;
    };

    void Entry(const std::any& entryInfo) override;
    engine::rx::Observable<MapChangeButtonData> equip() const;
    engine::rx::Observable<engine::rx::Unit> close() const;
    void OnCancel() { _onClose.OnNext(); }
    const MapChangeButtonData& data() const { return _data; }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_nameText", _nameText);
        ar("_flavorText", _flavorText);
        ar("_rankText", _rankText);
        ar("_buttonStatus", _buttonStatus);
        ar("_screenShot", _screenShot);
        ar("_specialParamText", _specialParamText);
        ar("_specialParam", _specialParam);
        ar("_equipButton", _equipButton);
        ar("_closeButton", _closeButton);
    }

    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _flavorText;
    engine::Ref<engine::ui::Text> _rankText;
    // These rows are wired in the saved scene while statusData comes from the model with six
    // entries, so a stat added on one side needs its row on the other.
    std::vector<engine::Ref<MapButtonStatusItem>> _buttonStatus;
    engine::Ref<engine::ui::Image> _screenShot;
    engine::Ref<engine::ui::Text> _specialParamText;
    engine::Ref<engine::ui::Text> _specialParam;
    engine::Ref<engine::ui::Button> _equipButton;
    engine::Ref<engine::ui::Button> _closeButton;

private:
    // Kept from Entry because a button click carries no payload, while equip() has to hand on the
    // full record.
    MapChangeButtonData _data;
    engine::rx::Subject<engine::rx::Unit> _onClose;
};
