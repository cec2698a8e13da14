/*
 * Plays a list of items through a single widget: Entry starts the first one, each exit of the
 * widget starts the next, and the last exit raises onComplete.
 */
#include "stage/result_screen/result_otakara_item_get_ui_view.h"

#include "engine/core/log.h"

void ResultOtakaraItemGetUIView::Entry(std::vector<ResultGetItem::Data> data) {
    ResultGetItem* item = _getItem.Get();
    if (data.empty() || item == nullptr) {
        engine::Log::Dev(item == nullptr ? "ResultOtakaraItemGetUIView: no item widget; nothing shown"
                                         : "ResultOtakaraItemGetUIView: Entry needs at least one item");
        return;
    }
    _data = std::move(data);
    // Without this, a second Entry could leave two subscriptions and skip an item per exit.
    _onCompleteItemExitDisposer.Dispose();
    _onCompleteItemExitDisposer = item->onCompleteExit().Subscribe([this](engine::rx::Unit) { OnCompleteItemExit(); });
    _curItemIdx = 0;
    item->Entry(_data[0], UIManager::itemIconProvider(), true, _data.size() == 1);
}

void ResultOtakaraItemGetUIView::OnCompleteItemExit() {
    ++_curItemIdx;
    const auto idx = static_cast<std::size_t>(_curItemIdx);
    if (idx >= _data.size()) {
        // Disposed before the signal, so a subscriber may call Entry again without losing its new
        // subscription.
        _onCompleteItemExitDisposer.Dispose();
        _onComplete.OnNext();
        return;
    }
    if (ResultGetItem* item = _getItem.Get()) {
        item->Entry(_data[idx], UIManager::itemIconProvider(), false, idx + 1 == _data.size());
    }
}
