// TrnUserPresentBoxData: the presents put into the box and not yet received.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A plain pair of id and date without checks. The setters change this object alone: a box holds
// its own copy, filed under the id the item had when added.
class PresentItemData {
public:
    // distributionDate: local-clock seconds since 1970.
    PresentItemData(std::string presentId, std::int64_t distributionDate)
        : _presentId(std::move(presentId)), _distributionDate(distributionDate) {}
    const std::string& presentId() const { return _presentId; }
    std::int64_t distributionDate() const { return _distributionDate; }
    void SetPresentId(std::string id) { _presentId = std::move(id); }
    void SetDistributionDate(std::int64_t t) { _distributionDate = t; }

private:
    std::string _presentId;
    std::int64_t _distributionDate = 0;
};

class IReadOnlyTrnUserPresentBoxData {
public:
    virtual ~IReadOnlyTrnUserPresentBoxData() = default;
    // Null for a present not in the box.
    virtual const PresentItemData* GetData(const std::string& presentId) const = 0;
    virtual std::vector<std::string> keys() const = 0;
    virtual int count() const = 0;
    virtual bool HasPresent(const std::string& presentId) const = 0;
};

class TrnUserPresentBoxData : public IReadOnlyTrnUserPresentBoxData {
public:
    // False (box unchanged) when the present is already there.
    bool Add(PresentItemData data) { return _data.emplace(data.presentId(), data).second; }
    // False when the id is not in the box, so removing the same present twice gives true, then
    // false.
    bool Remove(const std::string& presentId) { return _data.erase(presentId) > 0; }

    // The pointer leads into the map. It stays valid while other presents are added or removed,
    // and ends when this present is removed or the box is destroyed.
    const PresentItemData* GetData(const std::string& presentId) const override {
        auto it = _data.find(presentId);
        return it == _data.end() ? nullptr : &it->second;
    }
    // A copy in ascending string order, so a caller may remove presents from the box while walking
    // the list.
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& [id, d] : _data) out.push_back(id);
        return out;
    }
    int count() const override { return static_cast<int>(_data.size()); }
    bool HasPresent(const std::string& presentId) const override { return _data.contains(presentId); }

private:
    // Each key equals the id inside its item, because Add takes the key from the item and GetData
    // hands items out as const.
    std::map<std::string, PresentItemData> _data;
};
