/*
 * Converts the settings and mini game data to save records and back. Writing stores each member as
 * an int32 under its own name, together with a record type name that the readers check first.
 * There are two ways to read: FromSaveRecord gives all members or nothing, while
 * FromSaveRecordOrDefaults keeps what it can and tells through a flag whether something was
 * defaulted. From copies a read-only view into a concrete Data, which can then be saved.
 */
#include "data/store/trn_user_mini_game1_data.h"
#include "data/store/trn_user_settings_data.h"

namespace {

// Narrows a stored int32 to a byte, with no value for a missing member as well as for one out of
// range. Without the range test the cast would wrap: 300 would become 44.
std::optional<std::uint8_t> Byte(const engine::SaveRecord& r, const std::string& name) {
    auto v = r.GetInt32(name);
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

}  // namespace

// The member names here must match those in both readers below; a name changed on one side would
// read as missing. The byte volumes widen to int32 without loss.
engine::SaveRecord TrnUserSettingsData::Data::ToSaveRecord() const {
    engine::SaveRecord r(RecordTypeName);
    r.SetInt32("_storeVersion", _storeVersion);
    r.SetInt32("_status", _status);
    r.SetInt32("_activeEpisode", _activeEpisode);
    r.SetInt32("_bgmDecayVolume", _bgmDecayVolume);
    r.SetInt32("_seDecayVolume", _seDecayVolume);
    return r;
}

std::optional<TrnUserSettingsData::Data> TrnUserSettingsData::Data::FromSaveRecord(const engine::SaveRecord& r) {
    if (r.typeName() != RecordTypeName) return std::nullopt;
    auto version = r.GetInt32("_storeVersion");
    auto status = r.GetInt32("_status");
    auto episode = r.GetInt32("_activeEpisode");
    auto bgm = Byte(r, "_bgmDecayVolume");
    auto se = Byte(r, "_seDecayVolume");
    // Tests whether the values are there, not what they are, so a stored 0 counts as read. Data is
    // filled only after this line, so no half-read record gets out.
    if (!version || !status || !episode || !bgm || !se) return std::nullopt;
    Data d;
    d._storeVersion = *version;
    d._status = *status;
    d._activeEpisode = *episode;
    d._bgmDecayVolume = *bgm;
    d._seDecayVolume = *se;
    return d;
}

TrnUserSettingsData::Data TrnUserSettingsData::Data::FromSaveRecordOrDefaults(const engine::SaveRecord& r,
                                                                              bool& complete) {
    Data d;
    // Starts true for the right type and can only be cleared afterwards. Another type returns at
    // once, even if its member names happen to match.
    complete = r.typeName() == RecordTypeName;
    if (!complete) return d;
    // Generic because the members are both int32 and byte. A missing value leaves the default in
    // place: with "_seDecayVolume" at 300, that volume stays 0, the other four members load, and
    // complete ends false.
    auto take = [&](auto value, auto& member) {
        if (value) {
            member = *value;
        } else {
            complete = false;
        }
    };
    take(r.GetInt32("_storeVersion"), d._storeVersion);
    take(r.GetInt32("_status"), d._status);
    take(r.GetInt32("_activeEpisode"), d._activeEpisode);
    take(Byte(r, "_bgmDecayVolume"), d._bgmDecayVolume);
    take(Byte(r, "_seDecayVolume"), d._seDecayVolume);
    return d;
}

// Reads through the interface alone, so any implementation of the view can be saved.
TrnUserSettingsData::Data TrnUserSettingsData::Data::From(const IReadOnlyTrnUserSettingsData& view) {
    Data d;
    d._storeVersion = view.storeVersion();
    d._status = view.status();
    d._activeEpisode = view.activeEpisode();
    d._bgmDecayVolume = view.bgmDecayVolume();
    d._seDecayVolume = view.seDecayVolume();
    return d;
}

engine::SaveRecord TrnUserMiniGame1Data::Data::ToSaveRecord() const {
    engine::SaveRecord r(RecordTypeName);
    r.SetInt32("_storeVersion", _storeVersion);
    r.SetInt32("_score", _score);
    return r;
}

// The score has no range test; any int32 is accepted, negative ones included.
std::optional<TrnUserMiniGame1Data::Data> TrnUserMiniGame1Data::Data::FromSaveRecord(const engine::SaveRecord& r) {
    if (r.typeName() != RecordTypeName) return std::nullopt;
    auto version = r.GetInt32("_storeVersion");
    auto score = r.GetInt32("_score");
    if (!version || !score) return std::nullopt;
    Data d;
    d._storeVersion = *version;
    d._score = *score;
    return d;
}

TrnUserMiniGame1Data::Data TrnUserMiniGame1Data::Data::FromSaveRecordOrDefaults(const engine::SaveRecord& r,
                                                                                bool& complete) {
    Data d;
    complete = r.typeName() == RecordTypeName;
    if (!complete) return d;
    auto version = r.GetInt32("_storeVersion");
    auto score = r.GetInt32("_score");
    if (version) d._storeVersion = *version;
    if (score) d._score = *score;
    // True only when both members were present, whatever their values.
    complete = version && score;
    return d;
}

TrnUserMiniGame1Data::Data TrnUserMiniGame1Data::Data::From(const IReadOnlyTrnUserMiniGame1Data& view) {
    Data d;
    d._storeVersion = view.storeVersion();
    d._score = view.score();
    return d;
}
