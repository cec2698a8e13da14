// The presents that rewards and the present box hand out: an item and an amount.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

class MstPresentData {
public:
    class Data {
    public:
        const std::string& presentId() const { return _presentId; }
        const std::string& itemId() const { return _itemId; }
        std::int32_t amount() const { return _amount; }

        void Serialize(engine::Archive& ar) {
            ar("_presentId", _presentId);
            ar("_itemId", _itemId);
            ar("_amount", _amount);
        }

    private:
        std::string _presentId;
        std::string _itemId;
        std::int32_t _amount = 0;
    };

    using Dictionary = engine::OrderedDictionary<std::string, Data>;

    MstPresentData() = default;
    explicit MstPresentData(Dictionary data) : _presentData(std::move(data)) {}

    // Null (and a development-log line) for an id the table lacks.
    const Data* GetData(const std::string& presentId) const;
    bool ContainsPresent(const std::string& presentId) const { return _presentData.Contains(presentId); }
    std::vector<std::string> keys() const;

private:
    Dictionary _presentData;
};
