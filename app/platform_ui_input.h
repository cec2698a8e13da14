// The UI's event system for the platform: one persistent EventSystem that lays
// out the canvases for the platform's screen and gets its touches each frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"

class PlatformPointerInput final : public engine::ui::IPointerInput {
public:
    explicit PlatformPointerInput(const engine::IPlatform& platform) : _platform(platform) {}

    const std::vector<engine::ui::Touch>& touches() const override {
        _touches.clear();  // keeps its capacity: a steady frame allocates nothing
        for (const engine::Touch& t : _platform.touches()) {
            _touches.push_back(
                {t.fingerId, t.position, static_cast<engine::ui::TouchPhase>(static_cast<int>(t.phase))});
        }
        return _touches;
    }

private:
    const engine::IPlatform& _platform;
    mutable std::vector<engine::ui::Touch> _touches;
};

// Keeps the event system's screen size in step with the platform, before every
// frame's updates.
class PlatformUiEvents {
public:
    PlatformUiEvents(engine::World& world, const engine::IPlatform& platform) : _platform(platform), _input(platform) {
        engine::GameObject* o = world.CreateGameObject("EventSystem", world.persistentScene());
        _events = engine::Ref<engine::ui::EventSystem>(o->AddComponent<engine::ui::EventSystem>());
        _events.Get()->SetInput(&_input);
        Sync();
        _hook = world.AddPhaseHook(engine::FramePhase::Poll, [this] { Sync(); });
    }

private:
    void Sync() {
        if (engine::ui::EventSystem* e = _events.Get()) {
            e->SetScreenSize({static_cast<float>(_platform.screenWidth()), static_cast<float>(_platform.screenHeight())});
        }
    }

    const engine::IPlatform& _platform;
    PlatformPointerInput _input;
    engine::Ref<engine::ui::EventSystem> _events;
    int _hook = 0;
};
