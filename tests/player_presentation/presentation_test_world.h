// Test support for the character model: a World on the real assets with the
// model's components registered, animator controllers resolved by path, and the
// world's audio recorded with the stage banks registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/world.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "tests/support/game_assets.h"

namespace presentation_test {

class PresentationWorld {
public:
    PresentationWorld() {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        engine::AudioSystem& audio = WorldAudio::Of(world);
        audio.SetSink(&sink);
        audio.SetLogger([](const std::string&) {});
        for (const char* bank : {"Stage_Common", "POM_Macho", "POM_Gomo"}) {
            const engine::Json* j = engine::Resources::LoadJson(std::string("Sound/SoundBank/Stage/SoundBank_") + bank);
            EXPECT_NE(j, nullptr) << bank;
            if (j == nullptr) continue;
            auto data = engine::SoundBankData::FromJson(j->at("components").at(0).at("fields").at("_bank"));
            EXPECT_TRUE(data.has_value()) << bank;
            if (!data) continue;
            banks.push_back(std::make_unique<engine::SoundBankData>(std::move(*data)));
            audio.RegisterBank(bank, banks.back().get());
        }
    }

    // A copy of the template at `path`, or null.
    engine::GameObject* Make(const std::string& path, engine::Transform* parent = nullptr) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? engine::Instantiate(*t, parent) : nullptr;
    }

    // The sound ids played so far, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent) out.push_back(e.id);
        }
        return out;
    }
    int PlayCount(const std::string& id) const {
        int n = 0;
        for (const auto& s : Played()) n += s == id ? 1 : 0;
        return n;
    }

    // The sink and banks outlive the world: components stop their sounds when destroyed.
    engine::RecordingAudioSink sink;
    std::vector<std::unique_ptr<engine::SoundBankData>> banks;
    engine::World world;
    engine::Scene* scene = world.CreateScene("Stage");
};

}  // namespace presentation_test
