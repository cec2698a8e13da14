/*
 * Maps bank names to resource paths. The table is built on first use from Bank::names and not
 * changed afterwards; GetBankPrefabPath looks names up in it, so a name outside the list gets an
 * empty path instead of a guessed one.
 */
#include "foundation/sound/symbol_sound.h"

namespace Symbol::Sound {
namespace {

std::string PathOf(std::string_view name) {
    if (name == Bank::None) return {};
    if (name == Bank::System) return "Sound/SoundBank/SoundBank_System";
    if (name == Bank::Menu || name == Bank::Result) return "Sound/SoundBank/Menu/SoundBank_" + std::string(name);
    // Compared name by name, not by the "MG_" prefix: a new bank of this folder must be added here
    // or it falls through to the Stage path.
    if (name == Bank::MG_Ahoge || name == Bank::MG_Common || name == Bank::MG_Jump || name == Bank::MG_Kematome ||
        name == Bank::MG_Rocket) {
        return "Sound/SoundBank/MiniGame/SoundBank_" + std::string(name);
    }
    return "Sound/SoundBank/Stage/SoundBank_" + std::string(name);
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& bankPathTable() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which files initialize their globals.
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> t;
        for (std::string_view name : Bank::names) t.emplace(std::string(name), PathOf(name));
        return t;
    }();
    return table;
}

std::string GetBankPrefabPath(std::string_view key) {
    const auto& table = bankPathTable();
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace Symbol::Sound
