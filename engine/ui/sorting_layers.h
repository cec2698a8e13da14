// The sorting layers of the project, back to front. The order is data; the
// default table is the one the game ships with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class SortingLayers {
public:
    static const std::vector<std::string>& names();
    // Replaces the table; an empty list restores the default.
    static void Set(std::vector<std::string> names);
    // Position of the layer, back (0) to front; -1 when the name is unknown.
    static int IndexOf(std::string_view name);
    // As IndexOf, but an unknown name sorts as "Default" (or 0).
    static int SortIndex(std::string_view name);
};

}  // namespace engine::ui
