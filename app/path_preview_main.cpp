// pom-path-preview SCENE [--assets DIR]: loads a stage scene from the game's
// data, simulates a run path from every coin locator marker, snaps the coins
// onto the paths and prints the points and the count. Exit 0 on success, 1 when
// the scene or the preview's tuning cannot be loaded, 2 on a usage error.
#include <iostream>
#include <string>

#include "app/asset_root.h"
#include "app/game_main.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "player/path/player_path_preview.h"

int main(int argc, char** argv) {
    std::string scene;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (scene.empty() && !a.empty() && a[0] != '-') {
            scene = a;
        } else {
            std::cerr << "usage: pom-path-preview SCENE [--assets DIR]\n";
            return 2;
        }
    }
    if (scene.empty()) {
        std::cerr << "usage: pom-path-preview SCENE [--assets DIR]\n";
        return 2;
    }
    const AssetRootSearch root = FindAssetRoot(DefaultAssetRootPlaces(assets));
    if (root.root.empty()) {
        std::cerr << AssetRootHelp(root);
        return 1;
    }
    engine::Resources::SetAssetRoot(root.root);
    RegisterGameComponents(engine::ComponentRegistry::Main());
    const auto* config = engine::Resources::Load<PlayerPathConfig>(PlayerPathConfig::ASSET_PATH);
    if (config == nullptr) {
        std::cerr << "pom-path-preview: cannot load " << PlayerPathConfig::ASSET_PATH << "\n";
        return 1;
    }
    engine::World world;
    engine::SceneManager scenes(world);
    if (scenes.LoadSceneNow(scene) == nullptr) {
        std::cerr << "pom-path-preview: cannot load scene '" << scene << "'\n";
        return 1;
    }
    // The field as the scene placed it, without running the stage.
    engine::Physics2D::SyncTransforms();
    RunPlayerPathPreview(world, *config, &std::cout);
    return 0;
}
