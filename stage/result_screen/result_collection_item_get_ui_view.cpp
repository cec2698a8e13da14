/*
 * Plays up to two lists in turn through a single row widget. Entry stores both lists, listens for
 * the widget's exit and starts the first list present; OnCompleteCollectionExit then either starts
 * the second list or ends the sequence. The flag _entryOmiyage carries the pending step from one
 * call to the other.
 */
#include "stage/result_screen/result_collection_item_get_ui_view.h"

#include "engine/core/log.h"

void ResultCollectionItemGetUIView::Entry(Rows fitAlbumData, Rows omiyageData, const IItemIconProvider* iconProvider) {
    if (fitAlbumData && fitAlbumData->empty()) fitAlbumData.reset();
    if (omiyageData && omiyageData->empty()) omiyageData.reset();
    ResultGetCollection* row = _getCollection.Get();
    if (row == nullptr || (!fitAlbumData && !omiyageData)) {
        engine::Log::Dev(row == nullptr ? "ResultCollectionItemGetUIView: no row widget; nothing shown"
                                        : "ResultCollectionItemGetUIView: Entry needs at least one row");
        return;
    }
    _fitAlbumData = std::move(fitAlbumData);
    _omiyageData = std::move(omiyageData);
    _iconProvider = iconProvider;
    // Dropping the earlier subscription keeps a repeated Entry from advancing the sequence twice
    // on one exit.
    _onCompleteCollectionExitDisposer.Dispose();
    _onCompleteCollectionExitDisposer =
        row->onCompleteExit().Subscribe([this](engine::rx::Unit) { OnCompleteCollectionExit(); });
    if (_fitAlbumData) {
        // With 2 album rows and 1 souvenir row this is true and the first exit starts the
        // souvenirs; without souvenirs the first exit completes.
        _entryOmiyage = _omiyageData.has_value();
        row->Entry(*_fitAlbumData, _iconProvider, ResultGetCollection::Data::Type::FitAlbum);
    } else {
        _entryOmiyage = false;
        row->Entry(*_omiyageData, _iconProvider, ResultGetCollection::Data::Type::Omiyage);
    }
}

void ResultCollectionItemGetUIView::OnCompleteCollectionExit() {
    if (_entryOmiyage) {
        // Cleared before the souvenirs start, so that their exit takes the completing path below.
        _entryOmiyage = false;
        if (ResultGetCollection* row = _getCollection.Get()) {
            row->Entry(*_omiyageData, _iconProvider, ResultGetCollection::Data::Type::Omiyage);
        }
        return;
    }
    _onCompleteCollectionExitDisposer.Dispose();
    _onComplete.OnNext();
}
