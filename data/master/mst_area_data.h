// The areas: one per episode, with its display number, names and group. An
// area is active when its group is above 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

class MstAreaData {
public:
    class Data {
    public:
        std::int32_t areaId() const { return _areaId; }
        std::int32_t dispNum() const { return _dispNum; }
        const std::string& episodeId() const { return _episodeId; }
        const std::string& symbolId() const { return _symbolId; }
        const std::string& name() const { return _name; }
        const std::string& note() const { return _note; }
        std::int32_t group() const { return _group; }

        void Serialize(engine::Archive& ar) {
            ar("_areaId", _areaId);
            ar("_dispNum", _dispNum);
            ar("_episodeId", _episodeId);
            ar("_symbolId", _symbolId);
            ar("_name", _name);
            ar("_note", _note);
            ar("_group", _group);
        }

    private:
        std::int32_t _areaId = 0;
        std::int32_t _dispNum = 0;
        std::string _episodeId;
        std::string _symbolId;
        std::string _name;
        std::string _note;
        std::int32_t _group = 0;
    };

    using Dictionary = engine::OrderedDictionary<std::int32_t, Data>;

    MstAreaData() = default;
    // A repeated episode id keeps the first area and is reported.
    explicit MstAreaData(Dictionary areaDict);

    const Dictionary& GetData() const { return _mstData; }
    bool ContainsArea(std::int32_t areaId) const { return _mstData.Contains(areaId); }
    bool ContainsEpisode(const std::string& episodeId) const { return _ToAreaId.contains(episodeId); }
    // -1 (and a development-log line) for an episode without an area.
    std::int32_t GetAreaId(const std::string& episodeId) const;
    // Null (and a development-log line) when missing.
    const Data* GetData(std::int32_t areaId) const;
    const Data* GetData(const std::string& episodeId) const;

    const std::vector<std::int32_t>& activeAreaIds() const;
    std::vector<std::string> activeEpisodeIds() const;
    std::vector<std::string> activeEpisodeSymbols() const;
    std::vector<const Data*> activeEpisodeDatas() const;
    std::vector<std::int32_t> areaIds() const;

private:
    std::map<std::string, std::int32_t> _ToAreaId;
    Dictionary _mstData;
    mutable std::vector<std::int32_t> _activeAreaIds;
    mutable bool _activeBuilt = false;
};
