// Newly collected souvenirs and fit-album entries of a result (scene
// ResultContentsCollection): the rows one after another, each waiting for a
// tap; the view leaves after the last one. onComplete is raised by
// OnCompleteAll.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "stage/result_screen/result_collection_item_get_ui_view.h"
#include "stage/result_screen/result_get_collection.h"

// Puts an item view and a scene animation behind the ISimpleAdditiveUISceneState interface. A
// caller builds an EntryInfo, passes it to Entry inside a std::any and follows the view through
// its entry and exit observables. Exit can be called from outside, and the view also calls it
// itself once the rows are done.
class ResultCollectionUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    // What Entry needs to know. Both lists are taken by value and moved in, so later changes to
    // the caller's vectors do not reach it.
    class EntryInfo {
    public:
        EntryInfo(std::vector<ResultGetCollection::Data> fitAlbumItems,
                  std::vector<ResultGetCollection::Data> omiyageItems, const IItemIconProvider* iconProvider)
            : _fitAlbumItems(std::move(fitAlbumItems)),
              _omiyageItems(std::move(omiyageItems)),
              _iconProvider(iconProvider) {}
        const std::vector<ResultGetCollection::Data>& fitAlbumItems() const { return _fitAlbumItems; }
        const std::vector<ResultGetCollection::Data>& omiyageItems() const { return _omiyageItems; }
        const IItemIconProvider* iconProvider() const { return _iconProvider; }
        // Entry refuses an info for which both this and hasOmiyageItem are false.
        bool hasFitAlbumItem() const { return !_fitAlbumItems.empty(); }
        bool hasOmiyageItem() const { return !_omiyageItems.empty(); }

    private:
        std::vector<ResultGetCollection::Data> _fitAlbumItems;
        std::vector<ResultGetCollection::Data> _omiyageItems;
        const IItemIconProvider* _iconProvider = nullptr;  // not owned
    };

    void OnCreate() override;
    // The handler captures this, so the subscription must end before the view is gone.
    void OnDestroy() override { _onCompleteDisposer.Dispose(); }
    void Serialize(engine::Archive& ar) {
        ar("_getCollectionItemView", _getCollectionItemView);
        ar("_defaultAnm", _defaultAnm);
    }

    // The std::any must hold exactly an EntryInfo. A refused call is logged and leaves visibility,
    // stored info and subscription as they were.
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onComplete() const { return _onComplete.AsObservable(); }
    // Disposes the view's subscription, then raises onComplete.
    void OnCompleteAll();

    bool isShown() const { return gameObject().activeSelf(); }

    engine::Ref<ResultCollectionItemGetUIView> _getCollectionItemView;
    // When left empty, it is looked up on the object at first use.
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;

private:
    AdditiveUISceneDefaultAnm* defaultAnm();

    // Empty until the first accepted Entry.
    std::optional<EntryInfo> _entryInfo;
    engine::rx::Subject<engine::rx::Unit> _onComplete;
    // Held so that a new Entry, OnCompleteAll or OnDestroy can stop listening to the item view.
    engine::rx::Subscription _onCompleteDisposer;
};
