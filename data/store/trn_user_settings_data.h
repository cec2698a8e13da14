// TrnUserSettingsData: the user's settings, stored whole under the key
// "class" of "trn_sync_user_settings.json" (record type
// "TrnUserSettingsData.Data").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/save/save_value.h"

class IReadOnlyTrnUserSettingsData {
public:
    virtual ~IReadOnlyTrnUserSettingsData() = default;
    virtual std::int32_t storeVersion() const = 0;
    virtual std::int32_t status() const = 0;
    virtual std::int32_t activeEpisode() const = 0;
    virtual std::uint8_t bgmDecayVolume() const = 0;
    virtual std::uint8_t seDecayVolume() const = 0;
};

class TrnUserSettingsData {
public:
    class Data : public IReadOnlyTrnUserSettingsData {
    public:
        static inline const std::string RecordTypeName = "TrnUserSettingsData.Data";

        std::int32_t storeVersion() const override { return _storeVersion; }
        std::int32_t status() const override { return _status; }
        std::int32_t activeEpisode() const override { return _activeEpisode; }
        std::uint8_t bgmDecayVolume() const override { return _bgmDecayVolume; }
        std::uint8_t seDecayVolume() const override { return _seDecayVolume; }
        void SetStoreVersion(std::int32_t v) { _storeVersion = v; }
        void SetStatus(std::int32_t v) { _status = v; }
        void SetActiveEpisode(std::int32_t v) { _activeEpisode = v; }
        void SetBgmDecayVolume(std::uint8_t v) { _bgmDecayVolume = v; }
        void SetSeDecayVolume(std::uint8_t v) { _seDecayVolume = v; }

        engine::SaveRecord ToSaveRecord() const;
        // None for another record type, a missing member, or a volume outside
        // 0..255.
        static std::optional<Data> FromSaveRecord(const engine::SaveRecord& record);
        // Every member that reads back, the defaults for the rest (all of
        // them for a record of another type); `complete` tells whether none
        // was defaulted.
        static Data FromSaveRecordOrDefaults(const engine::SaveRecord& record, bool& complete);
        static Data From(const IReadOnlyTrnUserSettingsData& view);

    private:
        std::int32_t _storeVersion = 1;
        std::int32_t _status = 0;
        std::int32_t _activeEpisode = 0;
        std::uint8_t _bgmDecayVolume = 0;
        std::uint8_t _seDecayVolume = 0;
    };

    TrnUserSettingsData() = default;
    explicit TrnUserSettingsData(Data data) : _data(data) {}

    Data& editableSettingsData() { return _data; }
    const IReadOnlyTrnUserSettingsData& settingsData() const { return _data; }

private:
    Data _data;
};
