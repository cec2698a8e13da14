// The small widgets that show one button or one status figure, shared by the
// button screen and the stage map's button selection: ButtonPanel (a tile in
// five styles), ButtonStatusItem (a figure with its change indicator),
// ButtonInformationItem (name, flavour text, rank letter, copies gauge) and
// ButtonImageProvider (a button's screenshot and character picture, from the
// asset "MenuUI/Param/ButtonImageProvider"). Callers fill plain records; the
// widgets only display and animate.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/player_type.h"
#include "data/master/mst_common_item_data.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/table_view_cell.h"
#include "foundation/ui/ui_common_gauge.h"

class ButtonImageProvider final : public IItemIconProvider {
public:
    static constexpr const char* ASSET_PATH = "MenuUI/Param/ButtonImageProvider";
    enum class Type : int { ScreenShot = 0, PcIcon = 1 };

    struct Sprites {
        std::string _id;
        std::string _screenShot;
        std::string _pomj;
        void Serialize(engine::Archive& ar) {
            ar("_id", _id);
            ar("_screenShot", _screenShot);
            ar("_pomj", _pomj);
        }
    };

    // The shipped asset, initialised; null (logged) when it is missing.
    static const ButtonImageProvider* Shipped();

    // Rebuilds the maps shared by every provider from this one's entries.
    void Initialize() const;
    // type 1: the character picture, 0: the screenshot, other types none.
    std::string GetSprite(const std::string& itemId, int type) const override;

    bool Validate(std::string&) const { return true; }
    void Serialize(engine::Archive& ar) { ar("_sprites", _sprites); }

    std::vector<Sprites> _sprites;

private:
    static inline std::map<std::string, std::string> _ScreenShotSymbolDict;
    static inline std::map<std::string, std::string> _PomjSymbolDict;
};

// A button's information record and its rank names.
class ButtonInformationItem : public engine::Component {
public:
    struct Data {
        static constexpr std::array<const char*, 5> RANK_NAME{"C", "B", "A", "S", "SS"};
        static constexpr const char* RANK_LONG_FORMAT = "ランク{0}";

        std::string name;
        std::string flavorText;
        std::string rank;
        int curNum = 0;
        int requiredNum = 0;
        bool canRankUp = false;
        std::string iconSprite;

        Data() = default;
        // canRankUp also needs the copies: curNum >= requiredNum.
        Data(std::string name, std::string flavorText, int rank, bool canRankUp, int curNum, int requiredNum,
             std::string iconSprite);
        // Levels 1 to 5; empty for any other level.
        static std::string GetRankName(int rank);
        static std::string GetRankLongName(int rank);
    };

    void Initialize(const Data& record);
    void Serialize(engine::Archive& ar) {
        ar("_nameText", _nameText);
        ar("_flavorText", _flavorText);
        ar("_rankText", _rankText);
        ar("_iconImage", _iconImage);
        ar("_gauge", _gauge);
    }
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _flavorText;
    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<UICommonGauge> _gauge;
};

// One tile's record.
struct ButtonPanelData {
    enum class Type : int { PowerUp_icon = 0, PowerUp_caption = 1, Change = 2, Buy = 3, MapReady = 4 };
    static constexpr const char* AMOUNT_FORMAT = "<size=\"26\">×</size> {0}";

    struct PowerUpData {
        MstCommonItemData::Category buttonCategory = MstCommonItemData::Category::Change;
        int requiredNum = 0;
        int curNum = 0;  // also the caption number of a PowerUp_caption tile
        bool maxRank = false;
    };
    struct BuyData {
        int amount = 0;
        std::string amountText;
        // The drawn item, also when it is not a button.
        std::string itemId;
    };
    struct MapReadyData {
        std::string pcIconImage;
    };
    // The style's payload; only the member of the tile's type is meaningful.
    struct Union {
        PowerUpData powerUpData;
        BuyData buyData;
        MapReadyData mapReadyData;
    };

    Type type = Type::Change;
    bool equipped = false;
    std::string buttonName;
    std::string rankName;
    std::string buttonIconImage;
    MstCommonItemData::ButtonType buttonType = MstCommonItemData::ButtonType::Change_Makoto;
    Union w;

    ButtonPanelData() = default;
    ButtonPanelData(MstCommonItemData::ButtonType type, MstCommonItemData::Category category);
    explicit ButtonPanelData(int captionNo);
    explicit ButtonPanelData(MstCommonItemData::ButtonType type);
    ButtonPanelData(const std::string& itemId, std::string name, int amount);
    ButtonPanelData(PlayerType form, int rank, bool equipped, const IItemIconProvider* characterPictures);

    void Update(int rank, int requiredNum, int curNum, bool maxRank, bool equipped);
    void Update(int rank, bool equipped);
    void SetButtonName(MstCommonItemData::ButtonType type);
    void SetButtonIconImage(const std::string& itemId);
    void SetRankName(int rank);

    std::string buttonId() const { return MstCommonItemData::ToButtonId(buttonType); }
    MstCommonItemData::Category buttonCategory() const { return w.powerUpData.buttonCategory; }
    int requiredNum() const { return w.powerUpData.requiredNum; }
    int curNum() const { return w.powerUpData.curNum; }
    bool maxRank() const { return w.powerUpData.maxRank; }
    int captionNo() const { return w.powerUpData.curNum; }
    int amount() const { return w.buyData.amount; }
    const std::string& amountText() const { return w.buyData.amountText; }
    const std::string& itemId() const { return w.buyData.itemId; }
    const std::string& pcIconImage() const { return w.mapReadyData.pcIconImage; }
    bool canRankUp() const { return !maxRank() && curNum() >= requiredNum(); }
};

class ButtonPanel : public TableViewCell<ButtonPanelData> {
public:
    using Data = ButtonPanelData;
    void UpdateContent(const ButtonPanelData& record) override;
    float CellHeight(const ButtonPanelData&) override { return height(); }
    void OnEnable() override { PlayAnim(); }
    void PlayAnim();
    void SetButtonInteractable(bool interactable);
    void SetVisible(bool visible);
    // The button's clicks with the record shown.
    engine::rx::Observable<ButtonPanelData> onSelect() const;
    const std::optional<ButtonPanelData>& data() const { return _data; }

    void Serialize(engine::Archive& ar) {
        ar("_buttonNameText", _buttonNameText);
        ar("_rankText", _rankText);
        ar("_rankUpGaugeText", _rankUpGaugeText);
        ar("_amountText", _amountText);
        ar("_buttonIconImage", _buttonIconImage);
        ar("_barImage", _barImage);
        ar("_pcIconImage", _pcIconImage);
        ar("_button", _button);
        ar("_animator", _animator);
        ar("_canvasGroup", _canvasGroup);
    }
    engine::Ref<engine::ui::Text> _buttonNameText;
    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::ui::Text> _rankUpGaugeText;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::ui::Image> _buttonIconImage;
    engine::Ref<engine::ui::Image> _barImage;
    engine::Ref<engine::ui::Image> _pcIconImage;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

private:
    std::optional<ButtonPanelData> _data;
};

// One status figure with its change indicator.
class ButtonStatusItem : public engine::Component {
public:
    struct Data {
        static constexpr const char* RATE_FORMAT = "<size=20>×</size>{0:N2}";
        static constexpr const char* EFFECT_RATE_FORMAT = "{0:N2}";

        std::string paramToString;
        std::string effectToString;
        // [0] the effect state (layer STATUS_effect), [1] the type state (layer STATUS_type).
        std::array<std::int32_t, 2> animStateHash{};
        int _param = 0;
        int _effect = 0;

        Data() = default;
        // integer: decimal figures, else rates stored ×100; side: a value and
        // the value it will have (power-up confirm), else the change from base.
        Data(int param, int effect, bool integer, bool side);
        int param() const { return _param; }
        int effect() const { return _effect; }
    };

    // Shows the record; its states play once (at once when the widget runs,
    // else when it is next enabled), and a record that has played is cleared.
    void UpdateContent(Data& record);
    void PlayAnim();
    void OnEnable() override;
    void Serialize(engine::Archive& ar) {
        ar("_paramText", _paramText);
        ar("_effectText", _effectText);
        ar("_animator", _animator);
    }
    engine::Ref<engine::ui::Text> _paramText;
    engine::Ref<engine::ui::Text> _effectText;
    engine::Ref<engine::Animator> _animator;

private:
    std::array<std::int32_t, 2> _animStateHash{};
};
