// The common item table: category, kind, name, flavour text and skill name of
// every item id, and the conversions between item ids, button kinds, display
// names and player forms (the tables live in ButtonSymbol).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"
#include "common/player_type.h"

class MstCommonItemData {
public:
    enum class Category : int { Change = 0, Support = 1, Resource = 2 };

    // Values 0 to 12 equal the player form of the change button. The member
    // names of 0, 6 and 7 do not match their ids (see ButtonSymbol).
    enum class ButtonType : int {
        Change_Makoto = 0,
        Change_Macho = 1,
        Change_Dash = 2,
        Change_Slow = 3,
        Change_Bousui = 4,
        Change_Goumou = 5,
        Change_Bakuhatsu = 6,
        Change_Biribiri = 7,
        Change_Fuwa = 8,
        Change_Pito = 9,
        Change_Biyon = 10,
        Change_Gyuu = 11,
        Change_Maki = 12,
        Support_Life = 13,
        Support_Power = 14,
        Support_Growth = 15,
        Support_Ciritical = 16,
        Support_Accel = 17,
        Support_Brake = 18,
        Support_Barrier = 19,
        Support_OnalaForce = 20,
        Support_Unke = 21,
        Support_RunHigh = 22,
        Support_Armor = 23,
        Support_RichMan = 24,
        Support_Genki = 25,
        Support_Guts = 26,
        Support_BooChange = 27,
        Support_Kaneyose = 28,
        Support_Comeback = 29,
        Support_FireWall = 30,
        Support_Yakisoba = 31,
        Support_Reserve01 = 32,
    };
    static constexpr int ButtonTypeCount = 33;

    // The text the conversions give for a kind the tables lack.
    static inline const std::string ErrorText = "エラー";

    static inline const std::string ItemIdKanee = "resource/kanee";
    static inline const std::string ItemIdKedamaito = "resource/kedamaito";
    static inline const std::string ItemIdTicket = "resource/ticket";
    static inline const std::string ItemIdTicketRare = "resource/ticketRare";
    static inline const std::string ItemIdStamina = "resource/stamina";
    static inline const std::string ItemIdExp = "resource/exp";

    static inline const std::string ButtonID_Normal = "change/normal";
    static inline const std::string ButtonID_Macho = "change/macho";
    static inline const std::string ButtonID_Dash = "change/dash";
    static inline const std::string ButtonID_Slow = "change/manpuku";
    static inline const std::string ButtonID_Bousui = "change/bousui";
    static inline const std::string ButtonID_Goumou = "change/goumou";
    static inline const std::string ButtonID_Biribiri = "change/biribiri";
    static inline const std::string ButtonID_Bakuhatsu = "change/bakuhatsu";
    static inline const std::string ButtonID_Fuwa = "change/fuwa";
    static inline const std::string ButtonID_Pito = "change/pito";
    static inline const std::string ButtonID_Biyon = "change/biyon";
    static inline const std::string ButtonID_Gyuu = "change/gyuu";
    static inline const std::string ButtonID_Maki = "change/maki";
    static inline const std::string ButtonID_Life = "support/life";
    static inline const std::string ButtonID_Power = "support/power";
    static inline const std::string ButtonID_Growth = "support/growth";
    static inline const std::string ButtonID_Critical = "support/critical";
    static inline const std::string ButtonID_Accel = "support/accel";
    static inline const std::string ButtonID_Brake = "support/brake";
    static inline const std::string ButtonID_Barrier = "support/barrier";
    static inline const std::string ButtonID_OnalaForce = "support/onalaforce";
    static inline const std::string ButtonID_Unke = "support/unke";
    static inline const std::string ButtonID_RunHigh = "support/runhigh";
    static inline const std::string ButtonID_Armor = "support/armor";
    static inline const std::string ButtonID_RichMan = "support/richman";
    static inline const std::string ButtonID_Genki = "support/genki";
    static inline const std::string ButtonID_Guts = "support/guts";
    static inline const std::string ButtonID_BooChange = "support/boochange";
    static inline const std::string ButtonID_Kaneyose = "support/kaneyose";
    static inline const std::string ButtonID_Comeback = "support/comeback";
    static inline const std::string ButtonID_FireWall = "support/firewall";
    static inline const std::string ButtonID_Yakisoba = "support/yakisoba";
    static inline const std::string ButtonID_reserve1 = "support/reserve01";
    static inline const std::string ButtonID_Morimori = "support/morimori";
    static inline const std::string ButtonID_Mukimuki = "support/mukimuki";

    // One item's record in the asset.
    class Data {
    public:
        Category category() const { return _category; }
        const std::string& id() const { return _id; }
        ButtonType type() const { return _type; }
        const std::string& name() const { return _name; }
        const std::string& flavorText() const { return _flavorText; }
        const std::string& skillName() const { return _skillName; }

        void Serialize(engine::Archive& ar) {
            ar("_category", _category);
            ar("_id", _id);
            ar("_type", _type);
            ar("_name", _name);
            ar("_flavorText", _flavorText);
            ar("_skillName", _skillName);
        }

    private:
        Category _category = Category::Resource;
        std::string _id;
        ButtonType _type = ButtonType::Change_Makoto;
        std::string _name;
        std::string _flavorText;
        std::string _skillName;
    };

    using Dictionary = engine::OrderedDictionary<std::string, Data>;

    MstCommonItemData() = default;
    explicit MstCommonItemData(Dictionary itemData) : _itemData(std::move(itemData)) {}

    // Null (and a development-log line) for an id the table lacks.
    const Data* GetData(const std::string& itemId) const;
    bool ContainsItem(const std::string& itemId) const { return _itemData.Contains(itemId); }
    std::vector<std::string> keys() const;
    const Dictionary& items() const { return _itemData; }

    // The skill name of the kind's item record; ErrorText when the kind or its
    // record is missing.
    std::string ToButtonSkillName(ButtonType buttonType) const;
    std::string ToButtonSkillName(PlayerType playerType) const;

    // Substring tests in this order: "change", then "support", else Resource.
    static Category ToCategory(const std::string& itemId);
    // None (and a development-log line) for an id that is not a button.
    static std::optional<ButtonType> ToButtonType(const std::string& itemId);
    static bool CanConvertToButtonType(const std::string& itemId);
    // The empty string (and a development-log line) for a kind outside the table.
    static std::string ToItemId(ButtonType buttonType);
    static std::string ToButtonId(ButtonType buttonType);
    static std::string ToButtonName(ButtonType buttonType);
    // The change-button id of a form; "change/normal" for any other value.
    static std::string ToButtonId(PlayerType playerType);
    static std::string ToButtonName(PlayerType playerType);
    // The form of a change-button id; Normal for any other id.
    static PlayerType ToPlayerType(const std::string& itemId);

private:
    Dictionary _itemData;
};
