/*
 * Holds one table of layer names for the whole process, where a name's index is its place in the
 * order. Lookups scan it from the back layer, so the first of two equal names wins, and replacing
 * it tells Canvas that the order changed.
 */
#include "engine/ui/sorting_layers.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
std::vector<std::string> DefaultLayers() { return {"Default", "ForFade", "System", "ForDebugDisp"}; }
std::vector<std::string>& Table() {
    static std::vector<std::string> table = DefaultLayers();
    return table;
}
}  // namespace

const std::vector<std::string>& SortingLayers::names() { return Table(); }

void SortingLayers::Set(std::vector<std::string> names) {
    Table() = names.empty() ? DefaultLayers() : std::move(names);
    Canvas::MarkOrderChanged();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& t = Table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int SortingLayers::SortIndex(std::string_view name) {
    int i = IndexOf(name);
    if (i >= 0) return i;
    i = IndexOf("Default");
    // A table passed to Set may lack "Default"; unknown names then go to the back.
    return i >= 0 ? i : 0;
}

}  // namespace engine::ui
