// Every field enemy kind of the roster, and the armadillo, has a template under
// Game/Prefab/Enemy and is placed in some shipped scene (assets/Scenes/*.json).
// Scenes inline their templates, so a kind is placed when a scene object carries
// its component.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "enemies/field/field_enemy_roster.h"
#include "tests/support/game_assets.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void CollectComponentTypes(const Json& node, std::set<std::string>& types) {
    if (node.is_array()) {
        for (const Json& n : node) CollectComponentTypes(n, types);
        return;
    }
    if (!node.is_object()) return;
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
        for (const Json& comp : *c) {
            if (comp.is_object() && comp.contains("type") && comp["type"].is_string()) {
                types.insert(comp["type"].get<std::string>());
            }
        }
    }
    if (auto ch = node.find("children"); ch != node.end()) CollectComponentTypes(*ch, types);
}

// The component types of the JSON files directly in dir, file by file.
std::vector<std::pair<std::string, std::set<std::string>>> TypesIn(const fs::path& dir) {
    std::vector<std::pair<std::string, std::set<std::string>>> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const Json doc = Json::parse(in, nullptr, /*allow_exceptions=*/false);
        EXPECT_FALSE(doc.is_discarded()) << e.path();
        std::set<std::string> types;
        CollectComponentTypes(doc, types);
        out.emplace_back(e.path().filename().string(), std::move(types));
    }
    return out;
}

TEST(FieldEnemyPlacementTest, EveryKindHasATemplateThatAShippedScenePlaces) {
    const fs::path assets = test_support::GameAssetRoot();
    const auto templates = TypesIn(assets / "Game/Prefab/Enemy");
    const auto scenes = TypesIn(assets / "Scenes");
    ASSERT_FALSE(templates.empty());
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string_view> kinds;
    for (const FieldEnemyRoster::Entry& e : FieldEnemyRoster::entries()) kinds.push_back(e.className);
    kinds.push_back(FieldEnemyRoster::armadillo().className);
    ASSERT_EQ(kinds.size(), 19u);
    for (const std::string_view kind : kinds) {
        const std::string k(kind);
        std::string templ;
        for (const auto& [file, types] : templates) {
            if (types.count(k) != 0) templ = file;
        }
        EXPECT_FALSE(templ.empty()) << k << " has no template under Game/Prefab/Enemy";
        bool placed = false;
        for (const auto& [file, types] : scenes) placed = placed || types.count(k) != 0;
        EXPECT_TRUE(placed) << k << " (" << templ << ") is placed in no shipped scene";
    }
}

}  // namespace
