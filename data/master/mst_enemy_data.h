// Enemy parameters per (enemy id, episode id).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"
#include "common/damage_type.h"

// The asset's key: a pair of strings.
struct EnemyEpisodeTuple {
    std::string enemyId;
    std::string episodeId;

    // Both ids must match, so the same enemy in two episodes gives two distinct keys.
    bool operator==(const EnemyEpisodeTuple&) const = default;
    // The quoted names are what the archive sees, so keep them when renaming a member.
    void Serialize(engine::Archive& ar) {
        ar("enemyId", enemyId);
        ar("episodeId", episodeId);
    }
};

// No method changes the map after construction, so a pointer from GetData holds until the object
// is destroyed or assigned to.
class MstEnemyData {
public:
    class Param {
    public:
        const std::string& episodeId() const { return _episodeId; }
        std::int32_t life() const { return _life; }
        std::int32_t power() const { return _power; }
        std::int32_t defence() const { return _defence; }
        DamageType weakPoint() const { return _weakPoint; }
        std::int32_t kanee() const { return _kanee; }
        std::int32_t score() const { return _score; }
        std::int32_t exp() const { return _exp; }

        void Serialize(engine::Archive& ar) {
            ar("_episodeId", _episodeId);
            ar("_life", _life);
            ar("_power", _power);
            ar("_defence", _defence);
            ar("_weakPoint", _weakPoint);
            ar("_kanee", _kanee);
            ar("_score", _score);
            ar("_exp", _exp);
        }

    private:
        std::string _episodeId;
        std::int32_t _life = 0;
        std::int32_t _power = 0;
        std::int32_t _defence = 0;
        // Invalid until a value is loaded, so a default Param claims no real damage type.
        DamageType _weakPoint = DamageType::Invalid;
        std::int32_t _kanee = 0;
        std::int32_t _score = 0;
        std::int32_t _exp = 0;
    };

    class Data {
    public:
        Data() = default;
        // Taken by value and moved: the table's constructor passes a const row, which is copied
        // once into the parameter and then moved into place.
        explicit Data(Param data) : _data(std::move(data)) {}
        const Param& data() const { return _data; }

    private:
        Param _data;
    };

    using Key = std::pair<std::string, std::string>;  // (enemy id, episode id)
    using AssetDictionary = engine::OrderedDictionary<EnemyEpisodeTuple, Param>;

    MstEnemyData() = default;
    // Copies every pair into a dictionary keyed by the plain (enemy id, episode id).
    explicit MstEnemyData(const AssetDictionary& enemyDict);

    const std::map<Key, Data>& GetData() const { return _mstData; }
    bool ContainsEnemyEpisodeId(const std::string& enemyId, const std::string& episodeId) const;
    // Null (and a development-log line) for a pair the table lacks.
    const Data* GetData(const std::string& enemyId, const std::string& episodeId) const;

private:
    // Sorted by enemy id first and episode id second, so one enemy's episodes sit next to each
    // other: ("a", "2") comes before ("b", "1").
    std::map<Key, Data> _mstData;
};
