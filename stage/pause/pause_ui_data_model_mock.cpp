/*
 * Passes the mock's fields through an archive and, after a read, rebuilds the entry record from
 * them.
 */
#include "stage/pause/pause_ui_data_model_mock.h"

#include "engine/core/serialization.h"

void PauseUIDataModelMock::MissionRow::Serialize(engine::Archive& ar) {
    ar("cleared", cleared);
    ar("title", title);
}

void PauseUIDataModelMock::Serialize(engine::Archive& ar) {
    ar("_titleText", _titleText);
    ar("_missionDatas", _missionDatas);
    ar("_isForceClose", _isForceClose);
    // The record itself is not archived, so without the rebuild a read would leave it at its
    // former content.
    if (!ar.isReading()) return;
    std::vector<PauseBaseUIView::EntryInfo::MissionData> rows;
    for (const MissionRow& row : _missionDatas) rows.emplace_back(row.cleared, row.title);
    _pauseEntryInfo = PauseBaseUIView::EntryInfo(_titleText, std::move(rows));
}
