// The two collections: the fit album (figures fitted onto) and the souvenirs
// found in stages.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

// Keeps two id-keyed tables of descriptive records, one class for each collection, built alike.
// Each takes a finished dictionary in its constructor and then offers only const access: GetData
// without an argument gives the whole table, GetData with an id gives one record or null. The
// episode id in a record links it to an episode.
class MstFitAlbumData {
public:
    // Has no setters and no constructor taking values, so a record gets its contents through
    // Serialize or by copy from another record.
    class Data {
    public:
        const std::string& fitAlbumId() const { return _fitAlbumId; }
        const std::string& episodeId() const { return _episodeId; }
        const std::string& name() const { return _name; }
        const std::string& note() const { return _note; }

        void Serialize(engine::Archive& ar) {
            ar("_fitAlbumId", _fitAlbumId);
            ar("_episodeId", _episodeId);
            ar("_name", _name);
            ar("_note", _note);
        }

    private:
        std::string _fitAlbumId;
        std::string _episodeId;
        std::string _name;
        std::string _note;
    };

    using Dictionary = engine::OrderedDictionary<std::string, Data>;

    MstFitAlbumData() = default;
    explicit MstFitAlbumData(Dictionary data) : _mstData(std::move(data)) {}

    // Returns a reference to the member, so it must not outlive this table.
    const Dictionary& GetData() const { return _mstData; }
    // A quiet test: it does not go through the lookup that logs a miss.
    bool ContainsFitAlbum(const std::string& id) const { return _mstData.Contains(id); }
    // Null (and a development-log line) for an id the table lacks.
    const Data* GetData(const std::string& id) const;

private:
    Dictionary _mstData;
};

// Differs from the album table by the stage number, which together with the episode id places a
// souvenir in a stage.
class MstOmiyageData {
public:
    class Data {
    public:
        const std::string& omiyageId() const { return _omiyageId; }
        const std::string& episodeId() const { return _episodeId; }
        std::int32_t stageNum() const { return _stageNum; }
        const std::string& name() const { return _name; }
        const std::string& note() const { return _note; }

        // The number sits between the ids and the texts; a new field needs a line here as well as
        // a member.
        void Serialize(engine::Archive& ar) {
            ar("_omiyageId", _omiyageId);
            ar("_episodeId", _episodeId);
            ar("_stageNum", _stageNum);
            ar("_name", _name);
            ar("_note", _note);
        }

    private:
        std::string _omiyageId;
        std::string _episodeId;
        // Stays 0 until Serialize sets it.
        std::int32_t _stageNum = 0;
        std::string _name;
        std::string _note;
    };

    using Dictionary = engine::OrderedDictionary<std::string, Data>;

    MstOmiyageData() = default;
    explicit MstOmiyageData(Dictionary data) : _mstData(std::move(data)) {}

    const Dictionary& GetData() const { return _mstData; }
    bool ContainsOmiyage(const std::string& id) const { return _mstData.Contains(id); }
    // Null (and a development-log line) for an id the table lacks.
    const Data* GetData(const std::string& id) const;

private:
    Dictionary _mstData;
};
