// Shows the collection rows on one row widget: the fit-album row first, then
// the souvenir row, each waiting for a tap; onComplete follows the last exit.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "stage/result_screen/result_get_collection.h"

class ResultCollectionItemGetUIView : public engine::Component {
public:
    using Rows = std::optional<std::vector<ResultGetCollection::Data>>;

    void OnDestroy() override { _onCompleteCollectionExitDisposer.Dispose(); }
    void Serialize(engine::Archive& ar) { ar("_getCollection", _getCollection); }

    // At least one list present; an empty list counts as absent.
    void Entry(Rows fitAlbumData, Rows omiyageData, const IItemIconProvider* iconProvider);
    engine::rx::Observable<engine::rx::Unit> onComplete() const { return _onComplete.AsObservable(); }

    engine::Ref<ResultGetCollection> _getCollection;

private:
    void OnCompleteCollectionExit();

    bool _entryOmiyage = false;
    engine::rx::Subscription _onCompleteCollectionExitDisposer;
    engine::rx::Subject<engine::rx::Unit> _onComplete;
    Rows _fitAlbumData;
    Rows _omiyageData;
    const IItemIconProvider* _iconProvider = nullptr;  // not owned
};
