// What the pause screen needs of its data: the window's entry record and whether
// the window closes before a quit is reported (the endless run).
#pragma once

#include "stage/pause/pause_base_ui_view.h"

class IPauseUIDataModel {
public:
    virtual ~IPauseUIDataModel() = default;
    virtual const PauseBaseUIView::EntryInfo& pauseEntryInfo() const = 0;
    virtual bool isForceClose() const = 0;
};
