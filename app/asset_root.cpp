/*
 * Collects the places where the data may be and tries them until a folder holds the start scene's
 * JSON file. DefaultAssetRootPlaces fills in the places, FindAssetRoot tests them and records each
 * one in looked, and AssetRootHelp turns that record into the message for a failed search.
 */
#include "app/asset_root.h"

#include <cstdlib>
#include <system_error>

#include "app/game_main.h"
#include "engine/assets/scene_manager.h"

namespace {

namespace fs = std::filesystem;

std::string StartSceneFile() { return engine::SceneManager::ScenePath(kStartScene) + ".json"; }

}  // namespace

AssetRootPlaces DefaultAssetRootPlaces(const std::string& assetsOption) {
    AssetRootPlaces places;
    places.assetsOption = assetsOption;
    if (const char* env = std::getenv("POM_ASSETS")) places.assetsEnv = env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, exeFolder stays empty and FindAssetRoot skips the candidates
    // around the executable.
    if (!ec) places.exeFolder = exe.parent_path();
    places.dataDirFromPrefix = POM_INSTALL_DATADIR_RELATIVE;
    places.installedDataDir = POM_INSTALL_DATADIR;
    places.sourceDir = POM_SOURCE_DIR;
    return places;
}

AssetRootSearch FindAssetRoot(const AssetRootPlaces& places) {
    AssetRootSearch out;
    const std::string startScene = StartSceneFile();
    auto tryFolder = [&](const fs::path& dir) {
        if (dir.empty()) return false;
        std::error_code ec;
        fs::path absolute = fs::absolute(dir, ec);
        const std::string text = (ec ? dir : absolute).lexically_normal().string();
        // A folder reached by a second route is neither tested nor listed again. A repeat can only
        // be one that failed, since a hit ends the search.
        for (const std::string& seen : out.looked) {
            if (seen == text) return false;
        }
        out.looked.push_back(text);
        if (!fs::is_regular_file(fs::path(text) / startScene, ec)) return false;
        out.root = text;
        return true;
    };

    if (!places.assetsOption.empty() || !places.assetsEnv.empty()) {
        out.explicitRoot = true;
        tryFolder(!places.assetsOption.empty() ? places.assetsOption : places.assetsEnv);
        return out;
    }
    if (!places.exeFolder.empty()) {
        // From /a/bin this tries /a/bin/assets, /a/assets and /assets; the root is tried before
        // the loop stops.
        for (fs::path dir = places.exeFolder;; dir = dir.parent_path()) {
            if (tryFolder(dir / "assets")) return out;
            if (dir == dir.root_path() || dir.parent_path() == dir) break;
        }
        // With exeFolder /a/bin and "share" this gives /a/share/pom.
        if (!places.dataDirFromPrefix.empty() &&
            tryFolder(places.exeFolder.parent_path() / places.dataDirFromPrefix / "pom")) {
            return out;
        }
    }
    if (!places.installedDataDir.empty() && tryFolder(places.installedDataDir / "pom")) return out;
    if (!places.sourceDir.empty()) tryFolder(places.sourceDir / "assets");
    return out;
}

std::string AssetRootHelp(const AssetRootSearch& search) {
    std::string text = "pom: cannot find the game's data (a folder holding " + StartSceneFile() + "); looked in:\n";
    for (const std::string& dir : search.looked) text += "  " + dir + "\n";
    text += search.explicitRoot ? "Give the data folder with --assets DIR or POM_ASSETS=DIR (the given one is wrong)."
                                : "Point pom at the data folder with --assets DIR or POM_ASSETS=DIR.";
    return text;
}
