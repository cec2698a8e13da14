/*
 * Builds three lookup maps from one list of rows, so that kind, item id and display name cannot
 * drift apart between them. The first call to an accessor fills them through tables(); later calls
 * return references to the same maps, which live until the program ends.
 */
#include "data/master/button_symbol.h"

#include <array>

namespace {

// Points at the id string rather than copying it; the maps take their own copies while they are
// filled, so the id strings must be constructed before the first lookup.
struct Row {
    MstCommonItemData::ButtonType type;
    const std::string* id;
    const char* name;
};

}  // namespace

const ButtonSymbol::Tables& ButtonSymbol::tables() {
    // Initialising a function-local static happens once, even when several threads make the first
    // call together.
    static const Tables t = [] {
        using T = MstCommonItemData::ButtonType;
        using M = MstCommonItemData;
        // The array size is tied to ButtonTypeCount. An extra row does not compile, but a missing
        // one leaves an empty row whose null id would be dereferenced in the loop below, so a new
        // kind needs its row here.
        const std::array<Row, MstCommonItemData::ButtonTypeCount> rows{{
            {T::Change_Makoto, &M::ButtonID_Normal, "きいろ"},
            {T::Change_Macho, &M::ButtonID_Macho, "ムキムキ"},
            {T::Change_Dash, &M::ButtonID_Dash, "ビュンビュン"},
            {T::Change_Slow, &M::ButtonID_Slow, "ノロノロ"},
            {T::Change_Bousui, &M::ButtonID_Bousui, "チャプチャプ"},
            {T::Change_Goumou, &M::ButtonID_Goumou, "カチカチ"},
            {T::Change_Bakuhatsu, &M::ButtonID_Biribiri, "ビリビリ"},
            {T::Change_Biribiri, &M::ButtonID_Bakuhatsu, "ボムボム"},
            {T::Change_Fuwa, &M::ButtonID_Fuwa, "フワフワ"},
            {T::Change_Pito, &M::ButtonID_Pito, "ピタピタ"},
            {T::Change_Biyon, &M::ButtonID_Biyon, "ビヨンビヨン"},
            {T::Change_Gyuu, &M::ButtonID_Gyuu, "ギュウギュウ"},
            {T::Change_Maki, &M::ButtonID_Maki, "マキマキ"},
            {T::Support_Life, &M::ButtonID_Life, "ライフ"},
            {T::Support_Power, &M::ButtonID_Power, "パワー"},
            {T::Support_Growth, &M::ButtonID_Growth, "セイチョー"},
            {T::Support_Ciritical, &M::ButtonID_Critical, "クリティカル"},
            {T::Support_Accel, &M::ButtonID_Accel, "アクセル"},
            {T::Support_Brake, &M::ButtonID_Brake, "ブレーキ"},
            {T::Support_Barrier, &M::ButtonID_Barrier, "バリア"},
            {T::Support_OnalaForce, &M::ButtonID_OnalaForce, "オナラフォース"},
            {T::Support_Unke, &M::ButtonID_Unke, "ウンケ"},
            {T::Support_RunHigh, &M::ButtonID_RunHigh, "ランハイ"},
            {T::Support_Armor, &M::ButtonID_Armor, "アーマー"},
            {T::Support_RichMan, &M::ButtonID_RichMan, "カネモチ"},
            {T::Support_Genki, &M::ButtonID_Genki, "ゲンキ"},
            {T::Support_Guts, &M::ButtonID_Guts, "コンジョー"},
            {T::Support_BooChange, &M::ButtonID_BooChange, "ブーチェン"},
            {T::Support_Kaneyose, &M::ButtonID_Kaneyose, "カネヨセ"},
            {T::Support_Comeback, &M::ButtonID_Comeback, "カムバック"},
            {T::Support_FireWall, &M::ButtonID_FireWall, "ボーカ"},
            {T::Support_Yakisoba, &M::ButtonID_Yakisoba, "ヤキソバ"},
            {T::Support_Reserve01, &M::ButtonID_reserve1, "（予約枠）"},
        }};
        Tables out;
        for (const Row& r : rows) {
            // emplace keeps the first entry for a key, so ids and kinds must each be unique across
            // the rows; a repeated id would still map to the earlier kind.
            out._ButtonTypeDict.emplace(*r.id, r.type);
            out._ButtonIdDict.emplace(r.type, *r.id);
            out._ButtonNames.emplace(r.type, r.name);
        }
        return out;
    }();
    return t;
}

const std::map<std::string, ButtonSymbol::ButtonType>& ButtonSymbol::ButtonTypeDict() { return tables()._ButtonTypeDict; }
const std::map<ButtonSymbol::ButtonType, std::string>& ButtonSymbol::ButtonIdDict() { return tables()._ButtonIdDict; }
const std::map<ButtonSymbol::ButtonType, std::string>& ButtonSymbol::ButtonNames() { return tables()._ButtonNames; }
