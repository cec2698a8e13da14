// The episode select's page: one button per episode, the finger that is
// followed across them, and the button under it when it lifts. The finger
// and the candidate button are shared by the process (one screen uses them).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class MapEpisodeButton : public engine::Component,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerExitHandler,
                         public engine::ui::IPointerDownHandler {
public:
    enum class State { Lock = 0, UnLock = 1, TrgUnclok = 2 };
    struct Data {
        std::string id;
        int starMax = 0;
        int starNum = 0;
        State state = State::UnLock;
    };

    // The star counts, then the highlight of `selectedEpisodeId`.
    void Initialize(const Data& info, const std::string& selectedEpisodeId);
    // The name panel shows on the button of `episodeId` only.
    void Select(const std::string& episodeId);
    const std::string& episodeId() const { return _episodeId; }
    engine::rx::Observable<MapEpisodeButton*> onPointerEnterToNext() const {
        return _onPointerEnterToNext.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> onPointerExitToNext() const { return _onPointerExitToNext.AsObservable(); }

    void OnPointerEnter(const engine::ui::PointerEventData& e) override;
    void OnPointerExit(const engine::ui::PointerEventData& e) override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;

    void Serialize(engine::Archive& ar) {
        ar("_episodeId", _episodeId);
        ar("_btnAnimator", _btnAnimator);
        ar("_episodeNamePanel", _episodeNamePanel);
        ar("_starMaxNumText", _starMaxNumText);
        ar("_starNumText", _starNumText);
    }

    std::string _episodeId;
    engine::Ref<engine::Animator> _btnAnimator;
    engine::Ref<engine::GameObject> _episodeNamePanel;
    engine::Ref<engine::ui::Text> _starMaxNumText;
    engine::Ref<engine::ui::Text> _starNumText;

private:
    engine::rx::Subject<MapEpisodeButton*> _onPointerEnterToNext;
    engine::rx::Subject<engine::rx::Unit> _onPointerExitToNext;
};

// The same three pointer events of `_parent`, reported on its own streams.
class MapEpisodeButtonPointerController : public engine::Component,
                                          public engine::ui::IPointerEnterHandler,
                                          public engine::ui::IPointerExitHandler,
                                          public engine::ui::IPointerDownHandler {
public:
    engine::rx::Observable<MapEpisodeButton*> onPointerEnterToNext() const {
        return _onPointerEnterToNext.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> onPointerExitToNext() const { return _onPointerExitToNext.AsObservable(); }
    void OnPointerEnter(const engine::ui::PointerEventData& e) override;
    void OnPointerExit(const engine::ui::PointerEventData& e) override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void Serialize(engine::Archive& ar) { ar("_parent", _parent); }

    engine::Ref<MapEpisodeButton> _parent;

private:
    engine::rx::Subject<MapEpisodeButton*> _onPointerEnterToNext;
    engine::rx::Subject<engine::rx::Unit> _onPointerExitToNext;
};

class MapSelectBaseView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    class EntryInfo {
    public:
        EntryInfo() = default;
        EntryInfo(std::vector<MapEpisodeButton::Data> data, std::string selectedEpisodeId)
            : _selectedEpisodeId(std::move(selectedEpisodeId)), _data(std::move(data)) {}
        const MapEpisodeButton::Data& Get(int episodeNo) const { return _data.at(static_cast<std::size_t>(episodeNo)); }
        int Length() const { return static_cast<int>(_data.size()); }
        const std::string& selectedEpisodeId() const { return _selectedEpisodeId; }

    private:
        std::string _selectedEpisodeId;
        std::vector<MapEpisodeButton::Data> _data;
    };

    void OnCreate() override;
    void Update() override;

    // entryInfo: an EntryInfo.
    void Entry(const std::any& entryInfo) override;
    void Exit() override {}
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;

    // Moves the highlight (and the remembered episode) to `episodeId`.
    void Select(const std::string& episodeId);
    engine::rx::Observable<MapEpisodeButton*> onSelectEpisode() const { return _onSelectEpisode.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onCancelEpisode() const { return _onCancelEpisode.AsObservable(); }
    engine::rx::Observable<MapEpisodeButton*> onDecideEpisode() const { return _onDecideEpisode.AsObservable(); }

    // The frame's touch at index `pointerId` is the followed finger and still
    // down. An index outside the frame's touches matches nothing.
    static bool CmpFingerId(int pointerId);
    // Follows the frame's touch at index `pointerId` when no finger is
    // followed; false when one is, or the index is outside the touches.
    static bool SetFingerId(int pointerId);
    static void SetActiveButton(MapEpisodeButton* button) { _activeButton = engine::Ref<MapEpisodeButton>(button); }
    static MapEpisodeButton* activeButton() { return _activeButton.Get(); }
    static int fingerId() { return _fingerId; }

    const std::vector<engine::Ref<MapEpisodeButton>>& buttons() const { return _buttons; }

    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_buttons", _buttons);
    }

    engine::Ref<engine::ui::Canvas> _canvas;
    std::vector<engine::Ref<MapEpisodeButton>> _buttons;

private:
    static inline int _fingerId = -1;
    static inline engine::Ref<MapEpisodeButton> _activeButton;

    engine::rx::Subject<MapEpisodeButton*> _onSelectEpisode;
    engine::rx::Subject<engine::rx::Unit> _onCancelEpisode;
    engine::rx::Subject<MapEpisodeButton*> _onDecideEpisode;
};
