/*
 * Installs a callback that turns a controller path into a parsed controller, loading its JSON on
 * the first request and answering later ones from a cache.
 */
#include "foundation/startup/animator_controller_loader.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

void InstallAnimatorControllerLoader() {
    engine::Animator::SetControllerLoader([](std::string_view path) -> const engine::AnimatorController* {
        // The transparent std::less<> lets find take the string_view without building a string.
        static std::map<std::string, std::optional<engine::AnimatorController>, std::less<>> cache;
        auto it = cache.find(path);
        if (it == cache.end()) {
            std::optional<engine::AnimatorController> made;
            if (const engine::Json* j = engine::Resources::LoadJson(path)) {
                std::string error;
                made = engine::AnimatorController::FromJson(*j, error);
                if (!made) engine::Log::Dev("animator controller " + std::string(path) + ": " + error);
            }
            // Failures are stored too, as an empty optional, so a bad path is tried and logged
            // once and then yields null. Map nodes never move, so returned pointers survive later
            // insertions.
            it = cache.emplace(std::string(path), std::move(made)).first;
        }
        return it->second ? &*it->second : nullptr;
    });
}
