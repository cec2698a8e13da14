#pragma once

#include "engine/core/object.h"
#include "stage/pause/pause_base_ui_view.h"

// The pause screen's views, fetched from their scenes when the list is built.
struct PauseUIViewList {
    engine::Ref<PauseBaseUIView> baseView;
    // From the loaded scene PauseBaseUI; empty when it is not loaded.
    static PauseUIViewList Fetch();
};
