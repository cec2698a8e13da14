// TrnUserFitAlbumData: the fit-album entries fitted and shown by the
// collection screen ("viewed").
#pragma once

#include <map>
#include <string>

// Read side of one entry: code that holds this type sees both flags but not the setters added by
// FitAlbumData.
class IReadOnlyTrnUserFitAlbumData {
public:
    virtual ~IReadOnlyTrnUserFitAlbumData() = default;
    virtual const std::string& fitAlbumId() const = 0;
    virtual bool isFitted() const = 0;
    virtual bool isViewed() const = 0;
};

// Holds one entry per album id. ContainsFitAlbum and the GetData without arguments leave the map
// as it is; the GetData that takes an id may grow it, so test for presence with ContainsFitAlbum.
class TrnUserFitAlbumData {
public:
    class FitAlbumData : public IReadOnlyTrnUserFitAlbumData {
    public:
        explicit FitAlbumData(std::string fitAlbumId, bool isFitted = false, bool isViewed = false)
            : _fitAlbumId(std::move(fitAlbumId)), _isFitted(isFitted), _isViewed(isViewed) {}
        const std::string& fitAlbumId() const override { return _fitAlbumId; }
        bool isFitted() const override { return _isFitted; }
        bool isViewed() const override { return _isViewed; }
        // Each returns whether the value changed.
        bool SetFitted(bool value) { return Set(_isFitted, value); }
        bool SetViewed(bool value) { return Set(_isViewed, value); }

    private:
        // Compares before it stores: setting a false flag to true returns true, and repeating the
        // call returns false.
        static bool Set(bool& flag, bool value) {
            const bool changed = flag != value;
            flag = value;
            return changed;
        }
        std::string _fitAlbumId;
        bool _isFitted = false;
        bool _isViewed = false;
    };

    TrnUserFitAlbumData() = default;
    explicit TrnUserFitAlbumData(std::map<std::string, FitAlbumData> data) : _fitAlbumData(std::move(data)) {}

    bool ContainsFitAlbum(const std::string& fitAlbumId) const { return _fitAlbumData.contains(fitAlbumId); }
    const std::map<std::string, FitAlbumData>& GetData() const { return _fitAlbumData; }
    // Adds the entry (both flags false) when the id is new.
    FitAlbumData& GetData(const std::string& fitAlbumId) {
        // An existing entry keeps its flags. The reference stays valid while other ids are added,
        // because map nodes do not move.
        return _fitAlbumData.try_emplace(fitAlbumId, fitAlbumId).first->second;
    }
    void UpdateData(const std::string& fitAlbumId, FitAlbumData data) {
        // Replaces the whole entry, so a flag can go back from true to false. The id inside data
        // is not compared with the key; the caller keeps them equal.
        _fitAlbumData.insert_or_assign(fitAlbumId, data);
    }

private:
    std::map<std::string, FitAlbumData> _fitAlbumData;
};
