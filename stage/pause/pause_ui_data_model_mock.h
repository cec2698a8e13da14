// A pause data model set on a scene object (title, mission rows, force close).
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "stage/pause/i_pause_ui_data_model.h"

// Answers the pause screen from archived fields, so no master data is needed. Until Serialize has
// read once, the entry record is empty and force close is false.
class PauseUIDataModelMock : public engine::Component, public IPauseUIDataModel {
public:
    struct MissionRow {
        bool cleared = false;
        std::string title;
        void Serialize(engine::Archive& ar);
    };

    void Serialize(engine::Archive& ar);
    const PauseBaseUIView::EntryInfo& pauseEntryInfo() const override { return _pauseEntryInfo; }
    bool isForceClose() const override { return _isForceClose; }

private:
    std::string _titleText;
    std::vector<MissionRow> _missionDatas;
    // Derived from the title and rows during a read; changing those alone does not update it.
    PauseBaseUIView::EntryInfo _pauseEntryInfo;
    bool _isForceClose = false;
};
