// The generated animator ids must match the controllers shipped under assets/.
#include "foundation/symbol_anim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_ids.h"

namespace {

using Key = std::tuple<std::string, std::string, std::string, std::int32_t>;

// Builds one set of keys from the controller assets and another from the generated table, then
// requires them to be equal. The controller name and kind are part of the key, so equal names in
// different controllers stay apart.
TEST(SymbolAnimTest, TablesMatchTheShippedControllers) {
    std::set<Key> expected;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(POM_SOURCE_DIR) + "/assets")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object and is skipped by the next check.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        // Other JSON assets live in the same tree; a name and a layers array mark a controller.
        if (!j.is_object() || !j.contains("name") || !j.contains("layers") || !j["layers"].is_array()) continue;
        std::string error;
        auto c = engine::AnimatorController::LoadFile(entry.path().string(), error);
        ASSERT_TRUE(c.has_value()) << entry.path() << ": " << error;
        for (std::size_t i = 0; i < c->layers().size(); ++i) {
            const auto& layer = c->layers()[i];
            // A layer's value is its index, whereas states and parameters use a name hash.
            expected.insert({c->name(), "layer", layer.name, static_cast<std::int32_t>(i)});
            for (const auto& s : layer.states) {
                // States are hashed by their path, such as "Base Layer.LogoFinish", so equal state
                // names on two layers differ.
                std::string full = layer.name + "." + s.name;
                expected.insert({c->name(), "state", full, engine::StringToHash(full)});
            }
        }
        for (const auto& p : c->parameters()) expected.insert({c->name(), "param", p.name, engine::StringToHash(p.name)});
    }
    std::set<Key> generated;
    for (const auto& e : Symbol::Anim::kEntries) {
        generated.insert({std::string(e.controller), std::string(e.kind), std::string(e.name), e.value});
    }
    // Set equality catches stale table entries as well as absent ones.
    EXPECT_EQ(generated, expected) << "run scripts/gen-symbol-anim after changing a controller";
    EXPECT_EQ(Symbol::Anim::LOGO_Animator::State::LogoFinish, engine::StringToHash("Base Layer.LogoFinish"));
}

}  // namespace
