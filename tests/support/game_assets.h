// Where the tests find the game's shipped assets.
#pragma once

#include <string>

namespace test_support {

// The source tree's assets folder (POM_SOURCE_DIR is set for every test binary).
inline std::string GameAssetRoot() { return std::string(POM_SOURCE_DIR) + "/assets"; }

}  // namespace test_support
