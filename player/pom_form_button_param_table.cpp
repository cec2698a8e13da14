/*
 * Looks up a form's starting stats in a flat list and checks that the list covers the thirteen
 * forms. Entries may stand in any order, since both methods go by `_type` and not by position.
 */
#include "player/pom_form_button_param_table.h"

void PomFormButtonParamTable::Entry::Serialize(engine::Archive& ar) {
    ar("_type", _type);
    ar("_life", _life);
    ar("_power", _power);
    ar("_defence", _defence);
    ar("_normalMoveSpdRate", _normalMoveSpdRate);
    ar("_jumpMoveSpdRate", _jumpMoveSpdRate);
    ar("_happyRate", _happyRate);
    ar("_kaneeRate", _kaneeRate);
    ar("_specialActionRate", _specialActionRate);
}

bool PomFormButtonParamTable::TryGet(PlayerType type, PomButtonParam& out) const {
    for (const Entry& e : _forms) {
        if (e._type != static_cast<int>(type)) continue;
        out = PomButtonParam(e._life, e._power, e._defence, e._normalMoveSpdRate, e._jumpMoveSpdRate, e._happyRate,
                             e._kaneeRate, e._specialActionRate);
        return true;
    }
    return false;
}

bool PomFormButtonParamTable::Validate(std::string& reason) const {
    int seen[kFormNum] = {};
    for (const Entry& e : _forms) {
        // This range check has to come before `seen[e._type]`, which would otherwise be indexed
        // out of bounds.
        if (e._type < 0 || e._type >= kFormNum) {
            reason = "_type " + std::to_string(e._type) + " is not a form";
            return false;
        }
        if (++seen[e._type] > 1) {
            reason = "form " + std::to_string(e._type) + " is listed twice";
            return false;
        }
        if (e._life <= 0 || !(e._normalMoveSpdRate > 0.0f) || !(e._jumpMoveSpdRate > 0.0f)) {
            reason = "form " + std::to_string(e._type) + " needs positive life and speed rates";
            return false;
        }
    }
    // Duplicates and unknown types were refused above, so a zero here means a form with no entry;
    // an empty table fails at form 0.
    for (int i = 0; i < kFormNum; ++i) {
        if (seen[i] == 0) {
            reason = "form " + std::to_string(i) + " is missing";
            return false;
        }
    }
    return true;
}
