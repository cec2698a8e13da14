// Shows a list of received items one after another on one item widget, each
// waiting for a tap; onComplete follows the last item's exit. The caller shows
// the object holding the view. Used by the treasure view and the gacha screen.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "stage/result_screen/result_get_item.h"

class ResultOtakaraItemGetUIView : public engine::Component {
public:
    void OnDestroy() override { _onCompleteItemExitDisposer.Dispose(); }
    void Serialize(engine::Archive& ar) { ar("_getItem", _getItem); }

    // data: at least one item; an empty list is refused (logged, nothing shown).
    void Entry(std::vector<ResultGetItem::Data> data);
    engine::rx::Observable<engine::rx::Unit> onComplete() const { return _onComplete.AsObservable(); }

    int curItemIdx() const { return _curItemIdx; }

    engine::Ref<ResultGetItem> _getItem;

private:
    void OnCompleteItemExit();

    int _curItemIdx = 0;
    engine::rx::Subscription _onCompleteItemExitDisposer;
    engine::rx::Subject<engine::rx::Unit> _onComplete;
    std::vector<ResultGetItem::Data> _data;
};
