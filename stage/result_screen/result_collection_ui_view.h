// Newly collected souvenirs and fit-album entries of a result (scene
// ResultContentsCollection). The stage flow does not open it; the result model
// builds its record. Its rows are shown by the scene's own widgets; OnCompleteAll
// ends the view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

// One row of collection icons.
class ResultGetCollection {
public:
    class Data {
    public:
        enum class Type : int { FitAlbum = 0, Omiyage = 1 };
        explicit Data(std::string itemId) : _itemId(std::move(itemId)) {}
        const std::string& itemId() const { return _itemId; }

    private:
        std::string _itemId;
    };
};

class ResultCollectionUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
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
        bool hasFitAlbumItem() const { return !_fitAlbumItems.empty(); }
        bool hasOmiyageItem() const { return !_omiyageItems.empty(); }

    private:
        std::vector<ResultGetCollection::Data> _fitAlbumItems;
        std::vector<ResultGetCollection::Data> _omiyageItems;
        const IItemIconProvider* _iconProvider = nullptr;  // not owned
    };

    void OnCreate() override;
    void Serialize(engine::Archive& ar) { ar("_defaultAnm", _defaultAnm); }

    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onComplete() const { return _onComplete.AsObservable(); }
    void OnCompleteAll() { _onComplete.OnNext(); }

    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;

private:
    AdditiveUISceneDefaultAnm* defaultAnm();
    engine::rx::Subject<engine::rx::Unit> _onComplete;
};
