/*
 * Prepares and shows the button panels used by several menus, together with the rank information
 * and status figures beside them. A ButtonPanelData constructor picks the kind of panel and
 * resolves its name and icon up front; ButtonPanel then copies the record, writes the parts that
 * kind needs and plays the matching animator states. Status figures work in a similar way but keep
 * their state hashes pending until an animator is running. Pictures come from an icon provider, so
 * that has to be in place before a record is built.
 */
#include "menus/widgets/button_panel.h"

#include <algorithm>

#include "engine/anim/animator_ids.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"

namespace {
// Lets a layout leave out a text: an unset reference is skipped.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
    if (engine::ui::Text* t = text.Get()) t->SetText(s);
}
bool Runs(const engine::Animator* a) { return a != nullptr && a->isActiveAndEnabled(); }
}  // namespace

// ---- image provider

const ButtonImageProvider* ButtonImageProvider::Shipped() {
    // Gives null when the asset is missing, so callers have to check. The dictionaries are rebuilt
    // on each call before the provider is handed out.
    const auto* provider = engine::Resources::Load<ButtonImageProvider>(ASSET_PATH);
    if (provider == nullptr) {
        engine::Log::Dev(std::string("ButtonImageProvider: no asset at ") + ASSET_PATH);
        return nullptr;
    }
    provider->Initialize();
    return provider;
}

// Const although it fills the dictionaries, because Shipped holds the asset through a const
// pointer. Clearing first drops rows from an earlier build, and for a repeated id the last row
// wins.
void ButtonImageProvider::Initialize() const {
    _ScreenShotSymbolDict.clear();
    _PomjSymbolDict.clear();
    for (const Sprites& s : _sprites) {
        if (s._id.empty()) continue;
        _ScreenShotSymbolDict[s._id] = s._screenShot;
        _PomjSymbolDict[s._id] = s._pomj;
    }
}

std::string ButtonImageProvider::GetSprite(const std::string& itemId, int type) const {
    const std::map<std::string, std::string>* map = nullptr;
    if (type == static_cast<int>(Type::PcIcon)) map = &_PomjSymbolDict;
    if (type == static_cast<int>(Type::ScreenShot)) map = &_ScreenShotSymbolDict;
    // A type other than the two known ones gives an empty string, the same result as an unknown
    // id.
    if (map == nullptr) return {};
    auto it = map->find(itemId);
    return it != map->end() ? it->second : std::string();
}

// ---- information

ButtonInformationItem::Data::Data(std::string name_, std::string flavorText_, int rank_, bool canRankUp_, int curNum_,
                                  int requiredNum_, std::string iconSprite_)
    : name(std::move(name_)),
      flavorText(std::move(flavorText_)),
      rank(GetRankName(rank_)),
      curNum(curNum_),
      requiredNum(requiredNum_),
      canRankUp(curNum_ >= requiredNum_ && canRankUp_),
      iconSprite(std::move(iconSprite_)) {}

std::string ButtonInformationItem::Data::GetRankName(int rank) {
    // Ranks count from 1, so rank 1 reads index 0. Zero, negative and too large ranks give an
    // empty name instead of reading outside the table.
    if (rank < 1 || rank > static_cast<int>(RANK_NAME.size())) return {};
    return RANK_NAME[static_cast<std::size_t>(rank - 1)];
}

std::string ButtonInformationItem::Data::GetRankLongName(int rank) {
    const std::string letter = GetRankName(rank);
    // An invalid rank stays empty here too, so the format's fixed words do not appear without a
    // letter.
    return letter.empty() ? std::string() : engine::ui::Format(RANK_LONG_FORMAT, letter);
}

void ButtonInformationItem::Initialize(const Data& record) {
    SetText(_nameText, record.name);
    SetText(_flavorText, record.flavorText);
    SetText(_rankText, record.rank);
    if (engine::ui::Image* icon = _iconImage.Get()) icon->SetSprite(record.iconSprite);
    // The gauge gets the combined canRankUp, so a full count alone does not mark it as ready.
    if (UICommonGauge* gauge = _gauge.Get()) gauge->Set(record.curNum, record.requiredNum, record.canRankUp);
}

// ---- panel record

ButtonPanelData::ButtonPanelData(MstCommonItemData::ButtonType type_, MstCommonItemData::Category category)
    : type(Type::PowerUp_icon), buttonType(type_) {
    w.powerUpData.buttonCategory = category;
    SetButtonName(type_);
    SetButtonIconImage(MstCommonItemData::ToButtonId(type_));
}

// A caption has no counts of its own, so its number travels in curNum. The longer Update would
// overwrite it.
ButtonPanelData::ButtonPanelData(int captionNo) : type(Type::PowerUp_caption) { w.powerUpData.curNum = captionNo; }

ButtonPanelData::ButtonPanelData(MstCommonItemData::ButtonType type_) : type(Type::Change), buttonType(type_) {
    SetButtonName(type_);
    SetButtonIconImage(MstCommonItemData::ToButtonId(type_));
}

ButtonPanelData::ButtonPanelData(const std::string& itemId, std::string name, int amount) : type(Type::Buy) {
    w.buyData.amount = amount;
    // The text is made once here, so changing amount later would not change what the panel shows.
    w.buyData.amountText = engine::ui::Format(AMOUNT_FORMAT, amount);
    w.buyData.itemId = itemId;
    buttonName = std::move(name);
    // A currency is shown by its name; only a button has a kind.
    if (MstCommonItemData::CanConvertToButtonType(itemId)) {
        if (auto t = MstCommonItemData::ToButtonType(itemId)) buttonType = *t;
    }
    SetButtonIconImage(itemId);
}

ButtonPanelData::ButtonPanelData(PlayerType form, int rank, bool equipped_, const IItemIconProvider* characterPictures)
    : type(Type::MapReady), equipped(equipped_) {
    const std::string id = MstCommonItemData::ToButtonId(form);
    if (characterPictures != nullptr) {
        // The character picture is looked up under the same id as the button icon, but from the
        // provider passed in. With a null provider it keeps its default.
        w.mapReadyData.pcIconImage =
            characterPictures->GetSprite(id, static_cast<int>(ButtonImageProvider::Type::PcIcon));
    }
    // If the id has no button type, buttonType keeps its default and the name below is taken from
    // that.
    if (auto t = MstCommonItemData::ToButtonType(id)) buttonType = *t;
    SetButtonName(buttonType);
    SetButtonIconImage(id);
    SetRankName(rank);
}

// For power-up records: refreshes counts, rank and the equipped mark, while name and icon stay as
// constructed.
void ButtonPanelData::Update(int rank, int requiredNum_, int curNum_, bool maxRank_, bool equipped_) {
    w.powerUpData.requiredNum = requiredNum_;
    w.powerUpData.curNum = curNum_;
    w.powerUpData.maxRank = maxRank_;
    equipped = equipped_;
    SetRankName(rank);
}

// The short form for records without counts; it leaves the power-up fields untouched.
void ButtonPanelData::Update(int rank, bool equipped_) {
    equipped = equipped_;
    SetRankName(rank);
}

void ButtonPanelData::SetButtonName(MstCommonItemData::ButtonType type_) {
    buttonName = MstCommonItemData::ToButtonName(type_);
}

void ButtonPanelData::SetButtonIconImage(const std::string& itemId) {
    const IItemIconProvider* provider = UIManager::itemIconProvider();
    // Resolved at the time of the call. Without a provider the icon is empty, and one installed
    // later is not picked up by this record.
    buttonIconImage = provider != nullptr ? provider->GetSprite(itemId, 0) : std::string();
}

void ButtonPanelData::SetRankName(int rank) { rankName = ButtonInformationItem::Data::GetRankLongName(rank); }

// ---- panel

void ButtonPanel::UpdateContent(const ButtonPanelData& d) {
    SetText(_buttonNameText, d.buttonName);
    SetText(_rankText, d.rankName);
    if (engine::ui::Image* icon = _buttonIconImage.Get()) icon->SetSprite(d.buttonIconImage);
    switch (d.type) {
        case ButtonPanelData::Type::PowerUp_icon: {
            SetText(_rankUpGaugeText, engine::ui::Format("{0}/{1}", d.curNum(), d.requiredNum()));
            // A requirement of 0 counts as full and avoids the division. Otherwise 3 of 4 gives
            // 0.75, and 7 of 5 is held at 1.0.
            const float fill =
                d.requiredNum() == 0
                    ? 1.0f
                    : std::clamp(static_cast<float>(d.curNum()) / static_cast<float>(d.requiredNum()), 0.0f, 1.0f);
            if (engine::ui::Image* bar = _barImage.Get()) bar->SetFillAmount(fill);
            break;
        }
        case ButtonPanelData::Type::Buy: SetText(_amountText, d.amountText()); break;
        case ButtonPanelData::Type::MapReady:
            if (engine::ui::Image* pc = _pcIconImage.Get()) pc->SetSprite(d.pcIconImage());
            break;
        // The Change and caption kinds need nothing beyond the name, rank and icon set above.
        default: break;
    }
    // Stored before PlayAnim, which reads the copy, as does onSelect. The caller's record may go
    // away afterwards.
    _data = d;
    if (Runs(_animator.Get())) PlayAnim();
}

void ButtonPanel::PlayAnim() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr || !_data) return;
    const ButtonPanelData& d = *_data;
    // The kind's own state is played first, then the states that depend on the record. Change and
    // MapReady share the unmarked frame but use different ones when equipped.
    switch (d.type) {
        case ButtonPanelData::Type::PowerUp_icon:
            a->Play("ButtonPanelType_PowerUp");
            a->Play(d.canRankUp() ? "ButtonPanelRankUp_On" : "ButtonPanelRankUp_Off");
            a->Play(d.canRankUp() ? "ButtonPanelExpFull_On" : "ButtonPanelExpFull_Off");
            break;
        case ButtonPanelData::Type::Change:
            a->Play("ButtonPanelType_Change");
            a->Play(d.equipped ? "Waku_Type_Equiped" : "Waku_Type_none");
            break;
        case ButtonPanelData::Type::Buy: a->Play("ButtonPanelType_Buy"); break;
        case ButtonPanelData::Type::MapReady:
            a->Play("ButtonPanelType_MapReady");
            a->Play(d.equipped ? "WakuType_Choiced" : "Waku_Type_none");
            break;
        case ButtonPanelData::Type::PowerUp_caption: break;
    }
}

void ButtonPanel::SetButtonInteractable(bool interactable) {
    if (engine::ui::Button* b = _button.Get()) {
        b->SetInteractable(interactable);
        // Interaction and the component itself are switched together, so a panel turned off here
        // needs a call with true to bring back both.
        b->SetEnabled(interactable);
    }
}

// Hides through alpha and leaves the object active. Showing also turns the button on again, so a
// visible but disabled panel needs SetButtonInteractable(false) after this call.
void ButtonPanel::SetVisible(bool visible) {
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        group->SetInteractable(visible);
    }
    SetButtonInteractable(visible);
}

engine::rx::Observable<ButtonPanelData> ButtonPanel::onSelect() const {
    const engine::ui::Button* b = _button.Get();
    if (b == nullptr) return engine::rx::Never<ButtonPanelData>();
    // The record is read at the click, so a subscriber gets the latest content even if it
    // subscribed earlier. Before any content a default record is sent. The panel must outlive the
    // subscription.
    return b->onClick().Select([this](engine::rx::Unit) { return _data.value_or(ButtonPanelData()); });
}

// ---- status figure

ButtonStatusItem::Data::Data(int param, int effect, bool integer, bool side)
    : _param(param > 0 ? param : 0), _effect(effect) {
    // Rates arrive in hundredths: 1250 is passed to the format as 12.5.
    paramToString = integer ? std::to_string(param) : engine::ui::Format(RATE_FORMAT, param / 100.0);
    // The text drops the sign, and the state chosen below shows the direction: with side false,
    // -30 gives the figure 30 and STATUS_down.
    const int magnitude = effect < 0 ? -effect : effect;
    effectToString = integer ? std::to_string(magnitude) : engine::ui::Format(EFFECT_RATE_FORMAT, magnitude / 100.0);
    const char* effectState = "STATUS_none";
    // The side placement marks gains only, so a negative effect there gets STATUS_none.
    if (side) {
        if (effect > 0) effectState = "STATUS_side";
    } else if (effect > 0) {
        effectState = "STATUS_up";
    } else if (effect < 0) {
        effectState = "STATUS_down";
    }
    // Slot 0 holds the effect state, which plays once, and slot 1 the placement. A zero means
    // nothing to play.
    animStateHash[0] = engine::StringToHash(effectState);
    animStateHash[1] = engine::StringToHash(side ? "ButtonMenu" : "MapSoubi");
}

// Takes the record by reference because it changes it: once the effect has played, the record's
// slot 0 is cleared, so passing the same record again does not replay it.
void ButtonStatusItem::UpdateContent(Data& record) {
    SetText(_paramText, record.paramToString);
    SetText(_effectText, record.effectToString);
    // Copied before the record is cleared. If the animator is not running, this copy waits for
    // OnEnable and the record keeps its hash.
    _animStateHash = record.animStateHash;
    if (Runs(_animator.Get())) {
        PlayAnim();
        record.animStateHash[0] = 0;
    }
}

void ButtonStatusItem::PlayAnim() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    if (_animStateHash[0] != 0) a->Play(_animStateHash[0]);
    if (_animStateHash[1] != 0) a->Play(_animStateHash[1]);
    // Only the effect is used up. The placement hash stays and is played again along with the next
    // effect.
    _animStateHash[0] = 0;
}

void ButtonStatusItem::OnEnable() {
    // Plays an effect left pending by an update made while inactive. With slot 0 already used up,
    // enabling plays nothing.
    if (_animStateHash[0] != 0) PlayAnim();
}
