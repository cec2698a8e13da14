// Wires the KIV top's views to its data model: first page (agreement or base),
// the manual and information pages, the quit page on the back key, the
// information links, and the stage start from a game button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "common/game_scenes.h"
#include "foundation/input/touch_input.h"
#include "menus/kiv_top/kiv_top_base_ui_data_model.h"
#include "menus/kiv_top/kiv_top_view_list.h"
#include "common/stage_boot_info.h"

class KIV_TopUIPresenter : public engine::Component {
public:
    // How a stage is started; by default the stage manager's load operation.
    using StageLoadFn = std::function<void(std::unique_ptr<StageBootInfo> bootInfo, GameScenes stageScene)>;
    static void SetStageLoadAction(StageLoadFn fn);

    // Wires the screen; called once by the manager.
    void Bind(const KIV_TopViewList& viewList, IKIV_TopBaseUIDataModel* dataModel);
    // Equips the toggle's form and starts the stage of the data; false (menu
    // kept, multi-touch off again) when the stage cannot be started.
    bool StartRunGame(const KIV_TopGameButtonManager::Data& data);
    // The back key's action.
    void OnPressBackButton();

    bool bound() const { return _dataModel != nullptr; }

    void Serialize(engine::Archive& ar) {
        ar("_termsURL", _termsURL);
        ar("_privacyURL", _privacyURL);
        ar("_healthURL", _healthURL);
        ar("_rightsURL", _rightsURL);
        ar("_touchInput", _touchInput);
    }

    std::string _termsURL;
    std::string _privacyURL;
    std::string _healthURL;
    std::string _rightsURL;
    // None: the root object's touch poller.
    engine::Ref<TouchInput> _touchInput;

    // Scene name to member, ignoring case.
    static std::optional<GameScenes> ParseSceneIgnoreCase(const std::string& name);

private:
    void OnSelectGameButton(const KIV_TopGameButtonManager::Data& data);
    static void OpenURL(const std::string& url);
    static void SetMultiTouch(bool enabled);
    TouchInput* touchInput();

    KIV_TopViewList _viewList;
    IKIV_TopBaseUIDataModel* _dataModel = nullptr;
};
