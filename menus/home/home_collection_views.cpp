/*
 * Turns the data model's souvenir and album lists into the widgets of the collection page and
 * reports presses back. A page entry hands the two tabs pointers to the shared lists; the souvenir
 * tab instantiates one page at a time, while the album tab cuts its flat list into table rows.
 * Widgets keep pointers to the entries instead of copies, so clearing a new mark here changes the
 * shared data, and the lists must outlive the widgets and stay in place. Presses climb through
 * subjects from slot to page to tab, carrying the pressed slot or entry. Where an animator may not
 * be running yet, the state is kept and played when the component is enabled.
 */
#include "menus/home/home_collection_views.h"

#include <algorithm>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"

using engine::rx::Unit;

namespace {
// A label that is not wired up is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
    if (engine::ui::Text* t = text.Get()) t->SetText(s);
}
// Callers use this to decide between playing at once and leaving the state for OnEnable.
bool Runs(const engine::Animator* a) { return a != nullptr && a->isActiveAndEnabled(); }
}  // namespace

// ---- display table

void FitAlbumImageData::OnCreate() {
    // The table holds pointers into _data, so it is rebuilt from scratch and _data must not grow
    // or be reordered afterwards.
    _dataDictionary.clear();
    for (const Data& d : _data) {
        // emplace leaves an existing key alone, which is what keeps the first of two equal ids.
        if (!_dataDictionary.emplace(d.id(), &d).second) {
            engine::Log::Dev("FitAlbumImageData: the album id \"" + d.id() + "\" is listed twice; the first is kept");
        }
    }
}

// ---- souvenirs

std::string HomeCollectionOmiyageItem::image() const {
    // Reads the sprite the widget shows now, not the entry's data; empty when there is no image
    // widget.
    const engine::ui::Image* i = _image.Get();
    return i != nullptr ? i->sprite() : std::string();
}

void HomeCollectionOmiyageItem::PlayAnim() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    // A trigger set by an earlier call and not yet taken would win over this one.
    for (const char* t : {"ItemOn", "ItemOff", "badge_on", "badge_off"}) a->ResetTrigger(t);
    // The new mark counts only for a valid entry; a missing or invalid one gets the off state and
    // no badge whatever its flag says.
    if (_data != nullptr && _data->isValid) {
        a->SetTrigger("ItemOn");
        a->SetTrigger(_data->newFlag ? "badge_on" : "badge_off");
    } else {
        a->SetTrigger("ItemOff");
        a->SetTrigger("badge_off");
    }
}

// Only the first call after a mark was set returns true, because the flag in the shared entry is
// cleared here. That happens even without an animator.
bool HomeCollectionOmiyageItem::SetViewed() {
    if (_data == nullptr || !_data->newFlag) return false;
    _data->newFlag = false;
    if (engine::Animator* a = _animator.Get()) {
        // A badge_on still waiting from PlayAnim would otherwise compete with the badge_off set
        // next.
        a->ResetTrigger("badge_on");
        a->SetTrigger("badge_off");
    }
    return true;
}

void HomeCollectionOmiyageViewItem::Initialize(std::map<std::string, OmiyageEntryData>& omiyageData) {
    // Dropping the earlier subscriptions keeps a second Initialize from reporting each press
    // twice.
    _pressDisposer.Clear();
    for (Data& slot : _buttons) {
        auto it = omiyageData.find(slot._omiyageId);
        HomeCollectionOmiyageItem* item = slot.item();
        // Validity is checked once, here: a slot whose entry becomes valid later reports no
        // presses until Initialize runs again.
        if (it == omiyageData.end() || !it->second.isValid || item == nullptr || item->button() == nullptr) continue;
        // The handler keeps the address of the slot inside _buttons, so that vector must not be
        // resized while the subscriptions live.
        Data* s = &slot;
        item->button()->onClick().Subscribe([this, s](Unit) { _onPress.OnNext(s); }).AddTo(_pressDisposer);
    }
}

std::string HomeCollectionOmiyageViewItem::UpdateContent(std::map<std::string, OmiyageEntryData>& omiyageData) {
    int captured = 0;
    for (Data& slot : _buttons) {
        auto it = omiyageData.find(slot._omiyageId);
        if (it == omiyageData.end()) continue;
        if (HomeCollectionOmiyageItem* item = slot.item()) {
            item->Initialize(&it->second);
            item->PlayAnim();
        }
        // Counted from the entry, so a captured souvenir raises the rate even if its slot has no
        // widget.
        if (it->second.isValid) ++captured;
    }
    // Multiplying before the integer division keeps the fraction: 2 of 3 slots give 200 / 3 = 66,
    // where 2 / 3 first would give 0. Slots with an unknown id still count in the divisor, and a
    // page without slots gives 0 instead of dividing by zero.
    const int rate = _buttons.empty() ? 0 : (100 * captured) / static_cast<int>(_buttons.size());
    return engine::ui::Format(RATE_FORMAT, rate);
}

// Sets the known starting point that SetEnable compares against: a following SetEnable(false) is a
// change and plays, a following SetEnable(true) is not.
void HomeCollectionOmiyagePageChangeButton::Initialize() {
    if (engine::ui::Button* b = _button.Get()) b->SetInteractable(true);
}

void HomeCollectionOmiyagePageChangeButton::SetEnable(bool enable) {
    engine::ui::Button* b = _button.Get();
    // The button's own flag is the record of the current state, so repeated calls with the same
    // value do not restart the animation.
    if (b == nullptr || b->interactable() == enable) return;
    // Stored before the check below, so an arrow whose animator is not running keeps the trigger
    // for OnEnable. Of several changes made meanwhile, only the last is kept.
    _animHash = enable ? "ButtonOn" : "ButtonOff";
    if (Runs(_animator.Get())) PlayAnime();
    b->SetInteractable(enable);
}

void HomeCollectionOmiyagePageChangeButton::PlayAnime() {
    if (engine::Animator* a = _animator.Get(); a != nullptr && _animHash != nullptr) a->SetTrigger(_animHash);
    // Cleared even when there was no animator to take it, so one change is not replayed on each
    // later enable.
    _animHash = nullptr;
}

engine::rx::Observable<Unit> HomeCollectionOmiyagePageChangeButton::onPress() const {
    const engine::ui::Button* b = _button.Get();
    // Without a button the stream stays silent, which lets callers subscribe without a null check.
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}

void HomeCollectionOmiyageUIView::OnCreate() {
    for (const EpisodeData& e : _episodeInfo) {
        // The first path listed for an episode wins.
        if (!_pagePaths.emplace(e._episodeId, e._pagePath).second) {
            engine::Log::Dev("HomeCollectionOmiyageUIView: the episode \"" + e._episodeId + "\" is listed twice");
        }
    }
    // Slot 0 reports -1 and slot 1 reports +1; further arrows are ignored. The press is only
    // published: the page number changes when AddPage is called.
    for (std::size_t i = 0; i < _chgPageButton.size() && i < 2; ++i) {
        const int offset = i == 0 ? -1 : 1;
        if (HomeCollectionOmiyagePageChangeButton* arrowButton = _chgPageButton[i].Get()) {
            arrowButton->onPress()
                .Subscribe([this, offset](Unit) { _onPressPage.OnNext(offset); })
                .AddTo(disposables());
        }
    }
}

void HomeCollectionOmiyageUIView::Initialize(const std::vector<std::pair<std::string, std::string>>* episodeData,
                                             std::map<std::string, OmiyageEntryData>* omiyageData) {
    _episodeData = episodeData;
    _omiyageData = omiyageData;
    // The arrows are reset before UpdateContent, which then turns off those that have no page to
    // go to.
    for (auto& a : _chgPageButton) {
        if (a) a.Get()->Initialize();
    }
    _pageNo = 0;
    UpdateContent();
}

void HomeCollectionOmiyageUIView::AddPage(int offset) {
    // The number is not clamped; UpdateContent shows an empty tab for one outside the episodes.
    _pageNo += offset;
    UpdateContent();
}

void HomeCollectionOmiyageUIView::UpdateContent() {
    const int episodes = _episodeData != nullptr ? static_cast<int>(_episodeData->size()) : 0;
    // With three episodes, page 0 has only the next arrow on (1 < 3), page 1 has both, and page 2
    // has only the previous one, as 3 < 3 fails.
    if (HomeCollectionOmiyagePageChangeButton* prev = arrow(0)) prev->SetEnable(_pageNo > 0 && episodes > 0);
    if (HomeCollectionOmiyagePageChangeButton* next = arrow(1)) next->SetEnable(_pageNo + 1 < episodes);
    // The old page's press subscription goes before the page itself is destroyed.
    _pageDisposer.Clear();
    if (HomeCollectionOmiyageViewItem* shown = _omiyageView.Get()) {
        if (engine::World* world = engine::World::Current()) world->Destroy(&shown->gameObject());
    }
    // Reset up front, so the early returns below leave page() null and not pointing at the
    // destroyed page.
    _omiyageView = {};
    // No active episode (or a page number outside them): an empty tab.
    if (_pageNo < 0 || _pageNo >= episodes || _omiyageData == nullptr) {
        SetText(_title, std::string());
        SetText(_achievementRate, std::string());
        return;
    }
    // The names are references into the model's list, not copies.
    const auto& [episodeId, episodeName] = (*_episodeData)[static_cast<std::size_t>(_pageNo)];
    SetText(_title, episodeName);
    auto path = _pagePaths.find(episodeId);
    // An episode without a listed path takes the same way out as a template that does not load.
    const engine::ObjectTemplate* tmpl =
        path != _pagePaths.end() ? engine::Resources::Load<engine::ObjectTemplate>(path->second) : nullptr;
    engine::GameObject* parent = _contentView.Get();
    engine::GameObject* page =
        tmpl != nullptr ? engine::Instantiate(*tmpl, parent ? &parent->transform() : nullptr, false) : nullptr;
    HomeCollectionOmiyageViewItem* view =
        page != nullptr ? page->GetComponent<HomeCollectionOmiyageViewItem>() : nullptr;
    if (view == nullptr) {
        engine::Log::Dev("HomeCollectionOmiyageUIView: no souvenir page template for \"" + episodeId + "\"");
        // The episode's title stays on screen; only the rate is blanked, as there are no slots to
        // count.
        SetText(_achievementRate, std::string());
        return;
    }
    _omiyageView = engine::Ref<HomeCollectionOmiyageViewItem>(view);
    view->Initialize(*_omiyageData);
    // This call also gives the slots their entries, so it is needed for more than the rate text.
    SetText(_achievementRate, view->UpdateContent(*_omiyageData));
    // Presses are passed on through this view's own subject, so outside subscribers survive a page
    // change while this inner link is renewed with each page.
    view->onPressButton()
        .Subscribe([this](HomeCollectionOmiyageViewItem::Data* d) { _onPressOmiyage.OnNext(d); })
        .AddTo(_pageDisposer);
}

// ---- fit album

void HomeCollectionFitAlbumItem::OnCreate() {
    if (engine::ui::Button* b = _button.Get()) {
        b->onClick()
            .Subscribe([this](Unit) {
                // The view is looked up at press time, so the cell may be placed under it after
                // creation. Without such a parent the press is dropped.
                if (auto* view = gameObject().GetComponentInParent<HomeCollectionFitAlbumUIView>())
                    view->OnPressButton(*this);
            })
            .AddTo(disposables());
    }
}

void HomeCollectionFitAlbumItem::UpdateContent(FitAlbumEntryData* entry) {
    _data = entry;
    // A null entry only detaches the data; the texts and the icon keep what they showed.
    if (entry == nullptr) return;
    if (entry->type == FitAlbumEntryData::Type::Icon) {
        // The entry learns which widget's animator shows it now, so this must be set again each
        // time a cell takes another entry.
        entry->animator = _animator;
        if (engine::ui::Image* icon = _iconImage.Get()) icon->SetSprite(entry->iconImage());
        // Otherwise OnEnable plays the state from _data, which is already set.
        if (Runs(_animator.Get())) PlayAnim();
    } else if (entry->type == FitAlbumEntryData::Type::Title) {
        SetText(_title, entry->name());
        SetText(_achievementRate, engine::ui::Format(RATE_FORMAT, entry->achievementRate));
    }
}

void HomeCollectionFitAlbumItem::PlayAnim() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr || _data == nullptr || _data->type != FitAlbumEntryData::Type::Icon) return;
    // An unfitted icon is empty and carries no badge, even though it has not been viewed. These
    // are lasting values, not triggers, so setting them repeatedly does no harm.
    a->SetBool("Empty", !_data->isFitted);
    a->SetBool("badge_on", _data->isFitted && !_data->isViewed);
}

void HomeCollectionFitAlbumItem::SetVisible(bool visible) {
    if (engine::GameObject* root = _root.Get()) root->SetActive(visible);
}

void HomeCollectionFitAlbumItem::SetInteractable(bool interactable) {
    if (engine::ui::Button* b = _button.Get()) b->SetInteractable(interactable);
}

void HomeCollectionFitAlbumTableViewItem::UpdateContent(const FitAlbumRow& row) {
    // The first entry decides for the entire row, which holds because BuildRows puts a title in a
    // row of its own.
    const bool isTitle =
        !row.datas.empty() && row.datas[0] != nullptr && row.datas[0]->type == FitAlbumEntryData::Type::Title;
    if (HomeCollectionFitAlbumItem* title = _title.Get()) {
        title->SetVisible(isTitle);
        if (isTitle) title->UpdateContent(row.datas[0]);
    }
    for (std::size_t k = 0; k < _items.size(); ++k) {
        HomeCollectionFitAlbumItem* item = _items[k].Get();
        if (item == nullptr) continue;
        // A row of three icons shows widgets 0 to 2 and hides the rest, so a reused cell keeps no
        // icons of its former row.
        const bool shown = !isTitle && k < row.datas.size() && row.datas[k] != nullptr;
        item->SetVisible(shown);
        if (!shown) continue;
        // The button on the item's own object is switched off before the item's wired button is
        // set. If both are the same button, the later call decides; the other order would leave it
        // off.
        if (auto* own = item->GetComponent<engine::ui::Button>()) own->SetInteractable(false);
        item->SetInteractable(row.datas[k]->isFitted);
        item->UpdateContent(row.datas[k]);
    }
}

float HomeCollectionFitAlbumTableViewItem::CellHeight(const FitAlbumRow& row) {
    // Must stay the same test as in UpdateContent, or a row would get the height of the other
    // kind.
    const bool isTitle =
        !row.datas.empty() && row.datas[0] != nullptr && row.datas[0]->type == FitAlbumEntryData::Type::Title;
    return isTitle ? _titleHeight : _iconHeight;
}

int HomeCollectionFitAlbumTableViewController::CountIconNum(const std::vector<FitAlbumEntryData*>& list, int start) {
    // The entry at `start` is counted without being looked at, so the caller must pass the index
    // of an icon. The result is therefore at least 1. With seven icons before a title, start 0
    // gives 5 and start 5 gives 2.
    int count = 1;
    for (int i = start + 1; count < HomeCollectionFitAlbumTableViewItem::COLUMN_NUM; ++i) {
        if (i >= static_cast<int>(list.size())) break;
        const FitAlbumEntryData* e = list[static_cast<std::size_t>(i)];
        if (e == nullptr || e->type == FitAlbumEntryData::Type::Title) break;
        ++count;
    }
    return count;
}

std::vector<FitAlbumRow> HomeCollectionFitAlbumTableViewController::BuildRows(std::vector<FitAlbumEntryData>& entries) {
    std::vector<FitAlbumEntryData*> list;
    // The rows point into `entries`, so adding to or reordering that vector makes them stale until
    // they are built again.
    for (FitAlbumEntryData& e : entries) list.push_back(&e);
    const int n = static_cast<int>(list.size());
    // Full icon rows rounded up, plus room for a title row and a part-filled icon row per episode:
    // 20 entries give 24 / 5 + 26 = 30. Entries beyond the limit are left out.
    const int limit =
        (n + HomeCollectionFitAlbumTableViewItem::COLUMN_NUM - 1) / HomeCollectionFitAlbumTableViewItem::COLUMN_NUM +
        2 * EPISODE_ID_COUNT;
    std::vector<FitAlbumRow> rows;
    int index = 0;
    while (index < n && static_cast<int>(rows.size()) < limit) {
        // A title, seven icons, a title and two icons become rows of 1, 5, 2, 1 and 2 entries.
        const int k = list[static_cast<std::size_t>(index)]->type == FitAlbumEntryData::Type::Icon
                          ? CountIconNum(list, index)
                          : 1;
        FitAlbumRow row;
        row.datas.assign(list.begin() + index, list.begin() + index + k);
        rows.push_back(std::move(row));
        // k is at least 1, so each pass moves forward.
        index += k;
    }
    return rows;
}

void HomeCollectionFitAlbumTableViewController::Initialize(std::vector<FitAlbumEntryData>& entries) {
    // The rows must be replaced before UpdateContents, which refreshes the table from them.
    tableData = BuildRows(entries);
    UpdateContents();
}

void HomeCollectionFitAlbumUIView::Initialize(std::vector<FitAlbumEntryData>* entries) {
    if (HomeCollectionFitAlbumTableViewController* l = _tableViewController.Get()) {
        // A null list empties the table. BuildRows needs a modifiable vector, and this one stays
        // empty because it is only read.
        static std::vector<FitAlbumEntryData> none;
        l->Initialize(entries != nullptr ? *entries : none);
    }
}

void HomeCollectionFitAlbumUIView::OnPressButton(HomeCollectionFitAlbumItem& item) {
    if (FitAlbumEntryData* d = item.data()) _onPressButton.OnNext(d);
}

// ---- page and confirm page

void HomeCollectionContentsUIView::Entry(const std::any& entryInfo) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing; the value
    // stored is itself a pointer, hence the second null check.
    const auto* infoPtr = std::any_cast<CollectionEntryInfo*>(&entryInfo);
    CollectionEntryInfo* info = infoPtr != nullptr ? *infoPtr : nullptr;
    Show();
    // The page is shown even without usable info, with the tabs left as they were.
    if (info == nullptr) return;
    if (HomeCollectionOmiyageUIView* o = _omiyageView.Get()) o->Initialize(info->episodeData, info->omiyageData);
    if (HomeCollectionFitAlbumUIView* f = _fitAlbumTableView.Get()) f->Initialize(info->fitAlbumData);
    UpdateContent(*info);
}

void HomeCollectionContentsUIView::UpdateContent(const CollectionEntryInfo& info) {
    // Touches only the badges, so the counts can be refreshed without rebuilding the tabs or
    // losing the souvenir page number.
    if (NoticeBadgeButton* souvenirs = tab(0)) souvenirs->SetCount(info.omiyageNewNum);
    if (NoticeBadgeButton* album = tab(1)) album->SetCount(info.fitAlbumNewNum);
}

void HomeCollectionContentsUIView::AddPageOmiyage(int offset) {
    if (HomeCollectionOmiyageUIView* o = _omiyageView.Get()) o->AddPage(offset);
}

engine::rx::Observable<Unit> HomeCollectionContentsUIView::visibleFitAlbum() const {
    const NoticeBadgeButton* album = tab(1);
    return album != nullptr ? album->pressButton() : engine::rx::Never<Unit>();
}

void HomeCollectionConfirmDotManager::SetMaxNum(int max) {
    for (std::size_t i = 0; i < _dot.size(); ++i) {
        // `max` is the index of the last dot, not their number: 2 shows dots 0, 1 and 2, and -1
        // hides them all.
        if (HomeCollectionConfirmDotItem* d = _dot[i].Get()) d->gameObject().SetActive(static_cast<int>(i) <= max);
    }
    // Stored before SetPoint, whose loop is bounded by it.
    _max = max;
    SetPoint(0);
}

void HomeCollectionConfirmDotManager::SetPoint(int no) {
    for (int i = 0; i <= _max && i < static_cast<int>(_dot.size()); ++i) {
        // A number outside the shown dots leaves them all dark.
        if (HomeCollectionConfirmDotItem* d = _dot[static_cast<std::size_t>(i)].Get()) d->SetLight(i == no);
    }
}

void HomeCollectionContentsConfirmUIView::OnCreate() {
    onExitComplete()
        .Subscribe([this](Unit) {
            // Switched off only once the exit has completed, so the exit can still be seen.
            gameObject().SetActive(false);
            if (engine::GameObject* f = _fitImageView.Get()) f->SetActive(false);
        })
        .AddTo(disposables());
    if (engine::GameObject* f = _fitImageView.Get()) f->SetActive(false);
}

void HomeCollectionContentsConfirmUIView::Entry(const std::any& entryInfo) {
    const auto* info = std::any_cast<EntryInfo>(&entryInfo);
    // The type and its matching pointer must agree. Otherwise neither branch runs, and the texts
    // and the animation value stay from the entry before.
    if (info != nullptr && info->type == EntryInfo::Type::FitAlbum && info->fitAlbum != nullptr) {
        if (engine::GameObject* f = _fitImageView.Get()) f->SetActive(true);
        SetText(_titleText, info->fitAlbum->name());
        SetText(_infoText, info->fitAlbum->explanatory());
        _animParamValue = 1;
    } else if (info != nullptr && info->type == EntryInfo::Type::Omiyage && info->omiyage != nullptr) {
        // The souvenir is reached through its slot's widget: the texts come from the entry, the
        // picture from the sprite the slot shows. A slot without data gives empty texts.
        HomeCollectionOmiyageItem* item = info->omiyage->item();
        const OmiyageEntryData* d = item != nullptr ? item->data() : nullptr;
        SetText(_titleText, d != nullptr ? d->name() : std::string());
        SetText(_infoText, d != nullptr ? d->explanatory() : std::string());
        if (engine::ui::Image* image = _image.Get(); image != nullptr && item != nullptr)
            image->SetSprite(item->image());
        _animParamValue = 0;
    }
    // Set before Show so that, if showing enables this component, OnEnable already finds the value
    // to play; the call below then finds nothing pending.
    _animStateHash = "Page";
    Show();
    if (Runs(_animator.Get())) PlayAnim();
}

void HomeCollectionContentsConfirmUIView::PlayAnim() {
    if (_animStateHash == nullptr) return;
    if (engine::Animator* a = _animator.Get()) a->SetInteger(_animStateHash, _animParamValue);
    // Cleared even without an animator, so each Entry is played at most once.
    _animStateHash = nullptr;
}

engine::rx::Observable<int> HomeCollectionContentsConfirmUIView::onChangePage() const {
    auto clicks = [](const engine::Ref<engine::ui::Button>& b, int v) {
        const engine::ui::Button* button = b.Get();
        // A missing button adds a silent stream, so the other direction still works.
        return button != nullptr ? button->onClick().Select([v](Unit) { return v; }) : engine::rx::Never<int>();
    };
    return engine::rx::Merge(clicks(_nextButton, 1), clicks(_prevButton, -1));
}
