// The home screen's collection page: the souvenir tab (one page per active
// episode, laid out by that episode's page template) and the fit-album tab (a
// list of title rows and rows of up to five icons), and the confirm page that
// shows a pressed entry. Also the fit-album display table on the manager.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/rx/subject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/ui/table_view_cell.h"
#include "foundation/ui/table_view_controller.h"
#include "menus/home/home_base_ui_data_model.h"
#include "menus/home/home_page_view.h"
#include "menus/home/home_records.h"
#include "menus/widgets/menu_widgets.h"

// The fit-album display table: per album id its icon, model template, position
// and scale (scene data on the home manager's object).
class FitAlbumImageData : public engine::Component {
public:
    using Data = FitAlbumImageDataEntry;
    // Fills the lookup table; until it has run, data() is empty.
    void OnCreate() override;
    // The pointers in the table belong to this component, so users must not keep them longer than
    // it lives.
    const FitAlbumImageTable& data() const { return _dataDictionary; }
    void Serialize(engine::Archive& ar) { ar("_data", _data); }

    // Owns the entries, in listed order; the order matters only when an id occurs twice.
    std::vector<Data> _data;

private:
    // Not serialized, as it holds only addresses into _data.
    FitAlbumImageTable _dataDictionary;
};

// One souvenir slot of a page.
class HomeCollectionOmiyageItem : public engine::Component {
public:
    using Data = OmiyageEntryData;
    // Replays the state from the entry at each enable. An item that has no entry yet shows the off
    // state.
    void OnEnable() override { PlayAnim(); }
    // Only stores the pointer; the caller must follow with PlayAnim to make the change visible.
    void Initialize(OmiyageEntryData* entry) { _data = entry; }
    // Needs no earlier state: it drops the four triggers and sets one for the item and one for the
    // badge.
    void PlayAnim();
    // Clears a new mark: true when there was one.
    bool SetViewed();
    // Modifiable on purpose of the shared entry: a change made through it is seen by other holders
    // of the same entry.
    OmiyageEntryData* data() const { return _data; }
    bool isValid() const { return _data != nullptr && _data->isValid; }
    engine::ui::Button* button() const { return _button.Get(); }
    std::string image() const;
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_image", _image);
    }
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _image;

private:
    // Not owned. It points at a value inside the souvenir map, which stays in place when others
    // are inserted but not when its own key is erased.
    OmiyageEntryData* _data = nullptr;
};

// A page template's root: its slots and the souvenir each shows.
class HomeCollectionOmiyageViewItem : public engine::Component {
public:
    // Ties a slot widget to a souvenir id. Press events carry a pointer to this pair, from which
    // the receiver reaches both the widget and its entry.
    struct Data {
        engine::Ref<HomeCollectionOmiyageItem> _button;
        std::string _omiyageId;
        HomeCollectionOmiyageItem* item() const { return _button.Get(); }
        // False until UpdateContent has given the widget its entry, whatever the souvenir map
        // says.
        bool isValid() const { return item() != nullptr && item()->isValid(); }
        // True only when a mark was really cleared, so a second call on the same slot returns
        // false and a caller can count or save just once.
        bool UpdateViewed() { return item() != nullptr && item()->SetViewed(); }
        void Serialize(engine::Archive& ar) {
            ar("_button", _button);
            ar("_omiyageId", _omiyageId);
        }
    };
    // The rate is a whole number, so 66 becomes "66%".
    static constexpr const char* RATE_FORMAT = "{0}%";

    // Presses of captured slots of the map are reported; others are not.
    void Initialize(std::map<std::string, OmiyageEntryData>& omiyageData);
    // Gives the slots their entries; the captured share of the slots.
    std::string UpdateContent(std::map<std::string, OmiyageEntryData>& omiyageData);
    // The pointers lead into _buttons and are good only while this page exists; changing the page
    // destroys it.
    engine::rx::Observable<Data*> onPressButton() const { return _onPress.AsObservable(); }
    std::vector<Data>& buttons() { return _buttons; }
    void Serialize(engine::Archive& ar) { ar("_buttons", _buttons); }

    // Its size is the divisor of the achievement rate, so a slot added to the template lowers the
    // percentage until its souvenir is captured.
    std::vector<Data> _buttons;

private:
    engine::rx::Subject<Data*> _onPress;
    // Holds one subscription per pressable slot and is emptied by each Initialize.
    engine::rx::DisposeBag _pressDisposer;
};

// A page arrow.
class HomeCollectionOmiyagePageChangeButton : public engine::Component {
public:
    // Call before the first SetEnable of a new entry; it changes the button only and plays
    // nothing.
    void Initialize();
    // Plays "ButtonOn" / "ButtonOff" on a change (when the arrow next runs).
    void SetEnable(bool enable);
    // Plays the pending trigger, if there is one, and forgets it.
    void PlayAnime();
    void OnEnable() override {
        // Without a pending change the arrow keeps quiet on enable.
        if (_animHash != nullptr) PlayAnime();
    }
    // Reads the button itself, so there is no second flag to keep in step; false without a button.
    bool enabled() const { return _button.Get() != nullptr && _button.Get()->interactable(); }
    engine::rx::Observable<engine::rx::Unit> onPress() const;
    engine::ui::Button* button() const { return _button.Get(); }
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
    }
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;

private:
    // Trigger still to be played, null when none. Only the pointer is kept, so it must name text
    // that lives on, such as a string literal.
    const char* _animHash = nullptr;
};

// Shows one souvenir page at a time. OnCreate must have filled the path table before Initialize
// draws page 0; after that AddPage moves through the episodes.
class HomeCollectionOmiyageUIView : public engine::Component {
public:
    // Scene data pairing an episode with its page template. The model's list pairs the same id
    // with a display name instead, and it alone decides which episodes appear and in which order.
    struct EpisodeData {
        std::string _episodeId;
        std::string _pagePath;
        void Serialize(engine::Archive& ar) {
            ar("_episodeId", _episodeId);
            ar("_pagePath", _pagePath);
        }
    };

    // Runs the one-time wiring; the arrows are subscribed here and not in Initialize, so entering
    // the page again does not double their presses.
    void OnCreate() override;
    // Keeps both pointers without copying, so they must stay valid until the next Initialize.
    // Either may be null, which shows an empty tab.
    void Initialize(const std::vector<std::pair<std::string, std::string>>* episodeData,
                    std::map<std::string, OmiyageEntryData>* omiyageData);
    // Shows the page of the episode at the page number; no episode shows none.
    void UpdateContent();
    // Moves by any offset, not just one page, and rebuilds the page even for 0.
    void AddPage(int offset);
    // The subject belongs to this view and not to the page, so one subscription is enough for all
    // pages.
    engine::rx::Observable<HomeCollectionOmiyageViewItem::Data*> onPressOmiyage() const {
        return _onPressOmiyage.AsObservable();
    }
    // Carries the offset wanted, -1 or 1, in the form AddPage takes.
    engine::rx::Observable<int> onPressPage() const { return _onPressPage.AsObservable(); }
    int pageNo() const { return _pageNo; }
    // Null when no page is shown; do not keep the result across UpdateContent, which replaces the
    // page.
    HomeCollectionOmiyageViewItem* page() const { return _omiyageView.Get(); }
    HomeCollectionOmiyagePageChangeButton* arrow(int i) const {
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one.
        return i >= 0 && static_cast<std::size_t>(i) < _chgPageButton.size() ? _chgPageButton[i].Get() : nullptr;
    }
    engine::ui::Text* title() const { return _title.Get(); }
    engine::ui::Text* achievementRate() const { return _achievementRate.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_episodeInfo", _episodeInfo);
        ar("_chgPageButton", _chgPageButton);
        ar("_title", _title);
        ar("_achievementRate", _achievementRate);
        ar("_contentView", _contentView);
    }

    std::vector<EpisodeData> _episodeInfo;
    std::vector<engine::Ref<HomeCollectionOmiyagePageChangeButton>> _chgPageButton;  // 0 previous, 1 next
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _achievementRate;
    // Parent for the instantiated page; when unset, the page is created without a parent.
    engine::Ref<engine::GameObject> _contentView;

private:
    // Template path by episode id, built once from _episodeInfo; later changes to that list are
    // not picked up.
    std::map<std::string, std::string> _pagePaths;
    engine::Ref<HomeCollectionOmiyageViewItem> _omiyageView;
    const std::vector<std::pair<std::string, std::string>>* _episodeData = nullptr;
    std::map<std::string, OmiyageEntryData>* _omiyageData = nullptr;
    // Zero-based index into the model's episode list, reset to 0 by Initialize.
    int _pageNo = 0;
    engine::rx::Subject<HomeCollectionOmiyageViewItem::Data*> _onPressOmiyage;
    engine::rx::Subject<int> _onPressPage;
    // Separate from the component's own disposables because it must be emptied at each page
    // change, not only at the end.
    engine::rx::DisposeBag _pageDisposer;
};

// One album title or icon widget.
class HomeCollectionFitAlbumItem : public engine::Component {
public:
    using Data = FitAlbumEntryData;
    static constexpr const char* RATE_FORMAT = "{0}%";

    void OnCreate() override;
    // Catches up on a state that UpdateContent could not play; does nothing for a title or an item
    // without data.
    void OnEnable() override { PlayAnim(); }
    // Accepts both kinds of entry and touches only the widgets that belong to the kind given.
    void UpdateContent(FitAlbumEntryData* entry);
    void PlayAnim();
    void SetVisible(bool visible);
    void SetInteractable(bool interactable);
    // The entry shown now; a reused cell returns a different one later.
    FitAlbumEntryData* data() const { return _data; }
    engine::ui::Button* button() const { return _button.Get(); }
    void Serialize(engine::Archive& ar) {
        ar("_root", _root);
        ar("_title", _title);
        ar("_achievementRate", _achievementRate);
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_iconImage", _iconImage);
    }
    // What SetVisible switches; without it the item's visibility does not change.
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _achievementRate;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _iconImage;

private:
    // Not owned; points into the album list given to the table.
    FitAlbumEntryData* _data = nullptr;
};

// One album list row: a title, or one to five icons.
struct FitAlbumRow {
    // BuildRows gives each row at least one entry, a title alone or icons only, so looking at the
    // first tells the kind.
    std::vector<FitAlbumEntryData*> datas;
};

// One cell layout serves both row kinds: it holds a title widget and the icon widgets, and shows
// one set while hiding the other.
class HomeCollectionFitAlbumTableViewItem : public TableViewCell<FitAlbumRow> {
public:
    using Data = FitAlbumRow;
    // The most icons BuildRows puts in a row. A cell wired with fewer widgets than this would not
    // show the last icons of a full row.
    static constexpr int COLUMN_NUM = 5;
    void UpdateContent(const FitAlbumRow& row) override;
    // Works from the row alone, without reading the widgets' present state.
    float CellHeight(const FitAlbumRow& row) override;
    void Serialize(engine::Archive& ar) {
        ar("_titleHeight", _titleHeight);
        ar("_iconHeight", _iconHeight);
        ar("_title", _title);
        ar("_items", _items);
    }
    float _titleHeight = 80.0f;
    float _iconHeight = 140.0f;
    engine::Ref<HomeCollectionFitAlbumItem> _title;
    // Filled from the left: widget k shows entry k of the row.
    std::vector<engine::Ref<HomeCollectionFitAlbumItem>> _items;
};

// Works out the rows in static functions that need no scene object, then hands the result to the
// table base class.
class HomeCollectionFitAlbumTableViewController : public TableViewController<FitAlbumRow> {
public:
    // Number of episode ids; with the icon rows it bounds the row count.
    static constexpr int EPISODE_ID_COUNT = 13;
    // Takes a modifiable list because the rows carry pointers through which the entries are later
    // changed.
    void Initialize(std::vector<FitAlbumEntryData>& entries);
    // Icons from `start` up to the next title, at most COLUMN_NUM.
    static int CountIconNum(const std::vector<FitAlbumEntryData*>& list, int start);
    static std::vector<FitAlbumRow> BuildRows(std::vector<FitAlbumEntryData>& entries);
    void Serialize(engine::Archive& ar) { TableViewController<FitAlbumRow>::Serialize(ar); }
};

// The meeting point of the album tab: cells find it among their parents and report presses to it,
// so no cell has to be subscribed to from outside.
class HomeCollectionFitAlbumUIView : public engine::Component {
public:
    void Initialize(std::vector<FitAlbumEntryData>* entries);
    // Called by the pressed item itself; an item without an entry is ignored.
    void OnPressButton(HomeCollectionFitAlbumItem& item);
    engine::rx::Observable<FitAlbumEntryData*> onPress() const { return _onPressButton.AsObservable(); }
    HomeCollectionFitAlbumTableViewController* list() const { return _tableViewController.Get(); }
    void Serialize(engine::Archive& ar) { ar("_tableViewController", _tableViewController); }
    engine::Ref<HomeCollectionFitAlbumTableViewController> _tableViewController;

private:
    // Carries the shared entry itself, so a receiver can mark it as viewed directly.
    engine::rx::Subject<FitAlbumEntryData*> _onPressButton;
};

// The page with both tabs. Entry fills them and sets the badges; afterwards UpdateContent and
// AddPageOmiyage change single parts without a new entry.
class HomeCollectionContentsUIView : public HomePageView {
public:
    using EntryInfo = CollectionEntryInfo;
    // entryInfo: a CollectionEntryInfo*. Rebuilds both tabs.
    void Entry(const std::any& entryInfo) override;
    // Reads just the two new counts from the info.
    void UpdateContent(const CollectionEntryInfo& info);
    void AddPageOmiyage(int offset);
    // Fires on a press of the album tab's button, not when the list really becomes visible.
    engine::rx::Observable<engine::rx::Unit> visibleFitAlbum() const;
    HomeCollectionOmiyageUIView* omiyageView() const { return _omiyageView.Get(); }
    HomeCollectionFitAlbumUIView* fitAlbumView() const { return _fitAlbumTableView.Get(); }
    // Null for an index outside the wired tabs, so the callers check the result and not the index.
    NoticeBadgeButton* tab(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < _selectButton.size() ? _selectButton[i].Get() : nullptr;
    }
    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_omiyageView", _omiyageView);
        ar("_fitAlbumTableView", _fitAlbumTableView);
        ar("_selectButton", _selectButton);
    }
    engine::Ref<HomeCollectionOmiyageUIView> _omiyageView;
    engine::Ref<HomeCollectionFitAlbumUIView> _fitAlbumTableView;
    std::vector<engine::Ref<NoticeBadgeButton>> _selectButton;  // 0 souvenirs, 1 fit album
};

class HomeCollectionConfirmDotItem : public engine::Component {
public:
    // Sets a lasting value, so lighting a dot that is already lit changes nothing.
    void SetLight(bool on) {
        if (engine::Animator* a = _animator.Get()) a->SetBool("dot_On", on);
    }
    void Serialize(engine::Archive& ar) { ar("_animator", _animator); }
    engine::Ref<engine::Animator> _animator;
};

// Shows the position among pages. SetMaxNum fixes how many dots are in use and lights the first;
// SetPoint then moves the light.
class HomeCollectionConfirmDotManager : public engine::Component {
public:
    void SetMaxNum(int max);
    void SetPoint(int no);
    void Serialize(engine::Archive& ar) {
        ar("_dot", _dot);
        ar("_max", _max);
    }
    std::vector<engine::Ref<HomeCollectionConfirmDotItem>> _dot;
    // Index of the last dot in use, so 0 means one dot.
    int _max = 0;
};

// Shows the details of one pressed souvenir or album entry. Both kinds share the title and info
// texts; the animator's integer tells the two layouts apart.
class HomeCollectionContentsConfirmUIView : public HomePageView {
public:
    // Passed by value inside the std::any, unlike the collection page's info, which is passed as a
    // pointer.
    struct EntryInfo {
        enum class Type : int { Omiyage = 0, FitAlbum = 1 };
        // Chooses which of the two pointers below is read; the other may stay null.
        Type type = Type::Omiyage;
        // Points at a slot of the shown souvenir page, so it is valid only as long as that page
        // is.
        HomeCollectionOmiyageViewItem::Data* omiyage = nullptr;
        FitAlbumEntryData* fitAlbum = nullptr;
        engine::Ref<engine::GameObject> model;  // the album entry's model instance
    };

    void OnCreate() override;
    void OnEnable() override { PlayAnim(); }
    // entryInfo: an EntryInfo.
    void Entry(const std::any& entryInfo) override;
    // Plays the value left by Entry once; a call with nothing pending returns at once.
    void PlayAnim();
    void ChangePage(int) {}
    engine::rx::Observable<engine::rx::Unit> onSelectClose() const { return Clicks(_closeButton.Get()); }
    // Merges both buttons into one stream, 1 for next and -1 for previous.
    engine::rx::Observable<int> onChangePage() const;
    engine::ui::Button* closeButton() const { return _closeButton.Get(); }
    engine::ui::Text* titleText() const { return _titleText.Get(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_prevButton", _prevButton);
        ar("_nextButton", _nextButton);
        ar("_closeButton", _closeButton);
        ar("_titleText", _titleText);
        ar("_infoText", _infoText);
        ar("_image", _image);
        ar("_dotManager", _dotManager);
        ar("_animator", _animator);
        ar("_fitImageView", _fitImageView);
    }
    engine::Ref<engine::ui::Button> _prevButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _infoText;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<HomeCollectionConfirmDotManager> _dotManager;
    engine::Ref<engine::Animator> _animator;
    // Off by default, switched on for an album entry and off again when the exit completes.
    engine::Ref<engine::GameObject> _fitImageView;

private:
    // Name of the animator integer still to be set, null when nothing is pending.
    const char* _animStateHash = nullptr;
    // 1 for an album entry, 0 for a souvenir; meaningful only while _animStateHash is set.
    int _animParamValue = 0;
};
