// The items-and-treasure view (scene ResultContentsOtakara): the stage-clear
// items first (when there are any), then the treasure box, then the treasure's
// items; the view leaves after the last list. onComplete is raised by
// OnCompleteAll.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "stage/result_screen/result_get_item.h"
#include "stage/result_screen/result_otakara_item_get_ui_view.h"
#include "stage/result_screen/result_otakara_show_otakara_box_ui_view.h"

class ResultOtakaraUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    class EntryInfo {
    public:
        EntryInfo() = default;
        EntryInfo(std::optional<std::vector<ResultGetItem::Data>> stageClearItems,
                  std::optional<std::vector<ResultGetItem::Data>> otakaraItems)
            : _stageClearItems(std::move(stageClearItems)), _otakaraItems(std::move(otakaraItems)) {}
        const std::optional<std::vector<ResultGetItem::Data>>& stageClearItems() const { return _stageClearItems; }
        const std::optional<std::vector<ResultGetItem::Data>>& otakaraItems() const { return _otakaraItems; }
        bool hasStageClearItem() const { return _stageClearItems && !_stageClearItems->empty(); }
        bool hasOtakaraItem() const { return _otakaraItems && !_otakaraItems->empty(); }

    private:
        std::optional<std::vector<ResultGetItem::Data>> _stageClearItems;
        std::optional<std::vector<ResultGetItem::Data>> _otakaraItems;
    };

    enum class State : int { GetStageClearItem = 0, ShowOtakara = 1, GetOtakaraItem = 2 };

    void OnCreate() override;
    void OnDestroy() override { DisposeSubscriptions(); }
    void Serialize(engine::Archive& ar) {
        ar("_getStageClearItemView", _getStageClearItemView);
        ar("_getOtakaraItemView", _getOtakaraItemView);
        ar("_showOtakaraView", _showOtakaraView);
        ar("_defaultAnm", _defaultAnm);
    }

    // entryInfo: an EntryInfo that has treasure items whenever it has no
    // stage-clear items; anything else is refused (logged, nothing shown).
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onComplete() const { return _onComplete.AsObservable(); }
    // Disposes the view's subscriptions, then raises onComplete.
    void OnCompleteAll();
    // Shows the treasure item list and enters it.
    void OnCompleteShowOtakaraBox();

    bool isShown() const { return gameObject().activeSelf(); }

    engine::Ref<ResultOtakaraItemGetUIView> _getStageClearItemView;
    engine::Ref<ResultOtakaraItemGetUIView> _getOtakaraItemView;
    engine::Ref<ResultOtakaraShowOtakaraBoxUIView> _showOtakaraView;
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;

private:
    AdditiveUISceneDefaultAnm* defaultAnm();
    void Begin(State state);
    void DisposeSubscriptions();

    std::optional<EntryInfo> _entryInfo;
    engine::rx::Subject<engine::rx::Unit> _onComplete;
    engine::rx::Subscription _onCompleteShowOtakaraDisposer;
    engine::rx::Subscription _onCompleteGetOtakaraItemDisposer;
    engine::rx::Subscription _onCompleteGetStageClearItemDisposer;
};
