// A second, dormant set of top-menu game buttons and its data asset of button
// entries. The base page holds the set; nothing initialises it, listens to it
// or loads the asset.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "menus/kiv_top/kiv_top_game_button.h"

// Each entry ties a button to the scene, episode and stage it stands for. OnCreate subscribes to
// the buttons, so the entries have to be in place before it runs; one added later gets no
// subscription. Entries without a button are skipped.
class AppleCheck_TopGameButtonManager : public engine::Component {
public:
    struct Data {
        engine::Ref<KIV_TopGameButton> _button;
        std::string _scene;
        std::string _episodeId;
        std::string _stageId;
        bool _runGame = false;
        bool _buttonBook = false;

        KIV_TopGameButton* button() const { return _button.Get(); }
        const std::string& scene() const { return _scene; }
        const std::string& episodeId() const { return _episodeId; }
        const std::string& stageId() const { return _stageId; }
        bool runGame() const { return _runGame; }
        bool buttonBook() const { return _buttonBook; }
        // The quoted names are the keys the values are stored under, so they must stay the same
        // for existing data to load, even if a field is renamed.
        void Serialize(engine::Archive& ar) {
            ar("_button", _button);
            ar("_scene", _scene);
            ar("_episodeId", _episodeId);
            ar("_stageId", _stageId);
            ar("_runGame", _runGame);
            ar("_buttonBook", _buttonBook);
        }
    };

    // Every button enabled, no stars.
    void Initialize();
    engine::rx::Observable<Data> onSelect() const { return _onSelect.AsObservable(); }
    const std::vector<Data>& datas() const { return _data; }

    void OnCreate() override;
    void Serialize(engine::Archive& ar) { ar("_data", _data); }

    // The subscriptions made in OnCreate hold indexes into this list. Reordering it later would
    // make a press report another entry, and shortening it would leave indexes past the end.
    std::vector<Data> _data;

private:
    engine::rx::Subject<Data> _onSelect;
};

// Data asset of button entries; nothing reads it.
class AppleCheckButtonDB {
public:
    // A row holds plain values with no link to a scene button, and shares nothing but its name
    // with the manager's Data above.
    struct Data {
        std::string _id;
        std::string _name;
        std::string _type;
        std::string _expText;
        int _rank = 0;

        const std::string& id() const { return _id; }
        const std::string& name() const { return _name; }
        const std::string& type() const { return _type; }
        const std::string& expText() const { return _expText; }
        int rank() const { return _rank; }
        void Serialize(engine::Archive& ar) {
            ar("_id", _id);
            ar("_name", _name);
            ar("_type", _type);
            ar("_expText", _expText);
            ar("_rank", _rank);
        }
    };

    const std::vector<Data>& datas() const { return _datas; }
    void Serialize(engine::Archive& ar) { ar("_datas", _datas); }

    std::vector<Data> _datas;
    static inline std::map<std::string, Data> _dataDict;
};
