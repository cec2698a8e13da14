// TrnUserOmiyageData: the souvenirs found ("captured") and shown by the
// collection screen ("viewed").
#pragma once

#include <map>
#include <string>

// Lets a caller read a souvenir's two flags without reaching the setters of OmiyageData.
class IReadOnlyTrnUserOmiyageData {
public:
    virtual ~IReadOnlyTrnUserOmiyageData() = default;
    virtual const std::string& omiyageId() const = 0;
    virtual bool isCaptured() const = 0;
    virtual bool isViewed() const = 0;
};

// Entries are kept in a map sorted by id, and each entry also carries its own id. The two flags
// are independent: neither setter looks at the other flag.
class TrnUserOmiyageData {
public:
    class OmiyageData : public IReadOnlyTrnUserOmiyageData {
    public:
        explicit OmiyageData(std::string omiyageId, bool isCaptured = false, bool isViewed = false)
            : _omiyageId(std::move(omiyageId)), _isCaptured(isCaptured), _isViewed(isViewed) {}
        const std::string& omiyageId() const override { return _omiyageId; }
        bool isCaptured() const override { return _isCaptured; }
        bool isViewed() const override { return _isViewed; }
        // Each returns whether the value changed.
        bool SetCaptured(bool value) { return Set(_isCaptured, value); }
        bool SetViewed(bool value) { return Set(_isViewed, value); }

    private:
        // Compares before overwriting. Setting a false flag to true returns true; setting it to
        // true again returns false.
        static bool Set(bool& flag, bool value) {
            const bool changed = flag != value;
            flag = value;
            return changed;
        }
        std::string _omiyageId;
        bool _isCaptured = false;
        bool _isViewed = false;
    };

    TrnUserOmiyageData() = default;
    explicit TrnUserOmiyageData(std::map<std::string, OmiyageData> data) : _omiyageData(std::move(data)) {}

    // Unlike the non-const GetData, asking here never adds an entry.
    bool ContainsOmiyage(const std::string& omiyageId) const { return _omiyageData.contains(omiyageId); }
    const std::map<std::string, OmiyageData>& GetData() const { return _omiyageData; }
    // Adds the entry (both flags false) when the id is new.
    OmiyageData& GetData(const std::string& omiyageId) {
        // The id serves as both key and constructor argument. The reference stays valid when other
        // ids are added, because map nodes don't move.
        return _omiyageData.try_emplace(omiyageId, omiyageId).first->second;
    }
    // Replaces both flags at once. The key is the id passed here, so data should carry the same
    // one.
    void UpdateData(const std::string& omiyageId, OmiyageData data) { _omiyageData.insert_or_assign(omiyageId, data); }

private:
    std::map<std::string, OmiyageData> _omiyageData;
};
