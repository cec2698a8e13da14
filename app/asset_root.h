// Where the game's data is: the first candidate folder that holds the start
// scene, in order --assets DIR, $POM_ASSETS, an "assets" folder beside the
// executable or above it, the installed share/pom (beside the executable's
// bin/, then under the install prefix), and the source tree the build came from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct AssetRootPlaces {
    std::string assetsOption;   // --assets; empty when not given
    std::string assetsEnv;      // $POM_ASSETS; empty when not set
    std::filesystem::path exeFolder;
    std::filesystem::path dataDirFromPrefix;   // "share": the data folder relative to the prefix
    std::filesystem::path installedDataDir;    // <prefix>/share as configured
    std::filesystem::path sourceDir;
};

// This executable's places: its folder, the environment, the configured paths.
AssetRootPlaces DefaultAssetRootPlaces(const std::string& assetsOption);

struct AssetRootSearch {
    std::string root;                  // empty: none found
    std::vector<std::string> looked;   // every folder tried, in order
    bool explicitRoot = false;         // given by --assets or $POM_ASSETS
};

// An explicit folder is the only candidate: a wrong one is not passed over.
AssetRootSearch FindAssetRoot(const AssetRootPlaces& places);

// What pom prints when no root was found: where it looked, how to point it at the data.
std::string AssetRootHelp(const AssetRootSearch& search);
