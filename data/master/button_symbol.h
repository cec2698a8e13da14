// The tables from button kind to item id and display name, and back. Filled
// once, on first use.
#pragma once

#include <map>
#include <string>

#include "data/master/mst_common_item_data.h"

class ButtonSymbol {
public:
    using ButtonType = MstCommonItemData::ButtonType;

    // item id → kind (33 entries).
    static const std::map<std::string, ButtonType>& ButtonTypeDict();
    // kind → item id (33 entries).
    static const std::map<ButtonType, std::string>& ButtonIdDict();
    // kind → display name (33 entries).
    static const std::map<ButtonType, std::string>& ButtonNames();

private:
    struct Tables {
        std::map<std::string, ButtonType> _ButtonTypeDict;
        std::map<ButtonType, std::string> _ButtonIdDict;
        std::map<ButtonType, std::string> _ButtonNames;
    };
    static const Tables& tables();
};
