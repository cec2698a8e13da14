// The starting stats of each of the thirteen forms ("Game/Param/PomFormButtonParam"):
// the PomButtonParam a stage uses for a form when no saved button status gives one
// (stage scenes started directly, tools, tests).
#pragma once

#include <string>
#include <vector>

#include "engine/core/serialization.h"
#include "common/player_type.h"
#include "common/pom_button_param.h"

class PomFormButtonParamTable {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/PomFormButtonParam";
    static constexpr int kFormNum = 13;

    struct Entry {
        int _type = 0;
        int _life = 0;
        int _power = 0;
        int _defence = 0;
        float _normalMoveSpdRate = 1.0f;
        float _jumpMoveSpdRate = 1.0f;
        float _happyRate = 1.0f;
        float _kaneeRate = 1.0f;
        float _specialActionRate = 0.0f;
        void Serialize(engine::Archive& ar);
    };

    // The form's stats; false (out untouched) when the table has no entry for it.
    bool TryGet(PlayerType type, PomButtonParam& out) const;

    void Serialize(engine::Archive& ar) { ar("_forms", _forms); }
    // Every form exactly once, life positive and run rate positive.
    bool Validate(std::string& reason) const;

    std::vector<Entry> _forms;
};
