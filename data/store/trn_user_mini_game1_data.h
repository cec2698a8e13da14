// TrnUserMiniGame1Data: the jump minigame's best score, stored whole under
// the key "class" of "trn_sync_user_mini_game1.json" (record type
// "TrnUserMiniGame1Data.Data").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/save/save_value.h"

class IReadOnlyTrnUserMiniGame1Data {
public:
    virtual ~IReadOnlyTrnUserMiniGame1Data() = default;
    virtual std::int32_t storeVersion() const = 0;
    virtual std::int32_t score() const = 0;
};

// Holds one Data by value and hands it out in two ways: editable for writers, and as the read-only
// interface for readers.
class TrnUserMiniGame1Data {
public:
    class Data : public IReadOnlyTrnUserMiniGame1Data {
    public:
        static inline const std::string RecordTypeName = "TrnUserMiniGame1Data.Data";

        std::int32_t storeVersion() const override { return _storeVersion; }
        std::int32_t score() const override { return _score; }
        void SetStoreVersion(std::int32_t v) { _storeVersion = v; }
        // Stores the value as given, without comparing it to the current one, so keeping only the
        // best score is up to the caller.
        void SetScore(std::int32_t v) { _score = v; }

        engine::SaveRecord ToSaveRecord() const;
        // None for another record type or a missing member.
        static std::optional<Data> FromSaveRecord(const engine::SaveRecord& record);
        // As TrnUserSettingsData::Data::FromSaveRecordOrDefaults.
        static Data FromSaveRecordOrDefaults(const engine::SaveRecord& record, bool& complete);
        static Data From(const IReadOnlyTrnUserMiniGame1Data& view);

    private:
        // A default-built record reads as version 1 with score 0.
        std::int32_t _storeVersion = 1;
        std::int32_t _score = 0;
    };

    TrnUserMiniGame1Data() = default;
    explicit TrnUserMiniGame1Data(Data data) : _data(data) {}

    Data& editableMiniGameData1() { return _data; }
    // Refers to the same object as editableMiniGameData1(), so later edits show through it; the
    // reference lasts only as long as this object.
    const IReadOnlyTrnUserMiniGame1Data& miniGameData1() const { return _data; }

private:
    Data _data;
};
