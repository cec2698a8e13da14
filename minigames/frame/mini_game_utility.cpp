/*
 * Gathers the services a minigame needs around play: deciding whether a touch belongs to the game,
 * paying out coins and leaving for the menu. At a game's end CalcAcquireKanee turns the score into
 * coins, StoreKanee saves them, and BindNextTap links the tap-to-continue view to the return. The
 * data root is looked up on each call, so the reward is still computed without a backend, while
 * storing does nothing.
 */
#include "minigames/frame/mini_game_utility.h"

#include <algorithm>

#include "data/model/item_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/ui_utility.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/input/touch_input.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_manager.h"
#include "menus/kiv_top_ui_manager.h"

namespace {

constexpr float kKaneeMax = 999999.0f;
constexpr const char* kKaneeItemId = "resource/kanee";

// Null when the system or its backend is absent; callers must check.
IDataBase* DataRoot() {
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    return backend != nullptr ? IDataBase::From(backend->dbSys()) : nullptr;
}

}  // namespace

// Not a plain getter for the flag: after SetEnableTouchInGame(true) it still returns false while a
// touch is on the UI.
bool MiniGameUtility::enableTouchInGame() {
    return _enableTouchInGame && !TouchInput::isTouchTovaUI() && !IsTouchGameObject();
}

bool MiniGameUtility::IsTouchGameObject() {
    engine::World* world = engine::World::Current();
    if (world == nullptr || engine::ui::EventSystem::Current(*world) == nullptr) return false;
    engine::IPlatform* platform = engine::Platform::Current();
    if (platform == nullptr) return false;
    for (const engine::Touch& touch : platform->touches()) {
        if (TouchInput::IsTouchTovaUI(touch.fingerId)) return true;
    }
    return false;
}

void MiniGameUtility::PlayBGM() { SoundPlayer::PlayMusic(Symbol::Sound::BGM_Toy); }

void MiniGameUtility::ReturnToMiniGameMenu() {
    const UICommonParam* param = UIManager::param();
    // Falls back to a fade time of 0.5 when the common UI parameters are not available.
    KIV_TopUIManager::LoadScene(param != nullptr ? param->fadeOutTime() : 0.5f, engine::Color::black());
}

engine::rx::Observable<engine::rx::Unit> MiniGameUtility::SetSubscribeReturnToMiniGameMenu(
    engine::ui::Button& button) {
    // The button is both source and owner, so the subscription ends with it.
    return SetSubscribeReturnToMiniGameMenu(button.onClick(), button);
}

int MiniGameUtility::RoundKanee(float raw) {
    // Clamping first keeps the cast within int: at most 999999 × 10 + 5 = 9999995. The cast drops
    // everything past the first decimal, so 12.49 becomes 124, then 129 / 10 = 12.
    const float c = std::clamp(raw, 0.0f, kKaneeMax);
    return (static_cast<int>(c * 10.0f) + 5) / 10;
}

int MiniGameUtility::CalcAcquireKanee(int score, float kaneeMult, float pomLvCoef) {
    // Level 1 stands in when there is no player status. With score 100, multiplier 0.5,
    // coefficient 0.2 and level 10, the result is 50 × (2 + 1) = 150.
    float level = 1.0f;
    if (IDataBase* db = DataRoot()) {
        if (const UserStatusDataBaseModel* status = db->statusModel()) level = static_cast<float>(status->curPlayerLevel());
    }
    const float raw = (static_cast<float>(score) * kaneeMult) * (level * pomLvCoef + 1.0f);
    return RoundKanee(raw);
}

void MiniGameUtility::StoreKanee(int kanee) {
    IDataBase* db = DataRoot();
    // Both models are needed, so if either is missing the reward is dropped without a message.
    if (db == nullptr || db->itemModel() == nullptr || db->statusModel() == nullptr) return;
    db->itemModel()->AddTransactionAddItem(kKaneeItemId, kanee, db->statusModel());
    // The game's end is the minigame's only save point: write the coins now, so
    // leaving the app before the next menu save loses none.
    db->itemModel()->RunTransaction();
}

// Only the picture and label are hidden; the button component and its object are left as they
// were.
void MiniGameUtility::SetInvisibleButton(engine::ui::Button& button) {
    if (auto* image = button.GetComponent<engine::ui::Image>()) image->SetAlpha(0.0f);
    if (engine::Transform* child = button.transform().Find("Text")) {
        if (auto* text = child->gameObject().GetComponent<engine::ui::Text>()) text->SetEnabled(false);
    }
}

NextTapUIView* MiniGameUtility::BindNextTap(engine::Component& owner, const char* ownerName, const char* traceTopic) {
    using engine::rx::Unit;
    // This only binds the view; showing it is left to the caller, through the returned pointer.
    NextTapUIView* nextTap = UIUtility::GetUIViewFromScene<NextTapUIView>(GameScenes::NextTap);
    if (nextTap == nullptr) {
        engine::Log::Warning(std::string(ownerName) + ": NextTap has no tap-to-continue view; the game cannot end");
        return nullptr;
    }
    // First() lets one tap close the view, so further taps during its exit do not call Exit again.
    nextTap->onTap().First().Subscribe([nextTap](Unit) { nextTap->Exit(); }).AddTo(owner.disposables());
    // Copied because the lambda runs after this call has returned, when the caller's characters
    // may be gone.
    const std::string topic(traceTopic);
    nextTap->onExitComplete()
        .First()
        .Subscribe([topic](Unit) { engine::Trace::Write(topic, "back to the KIV top"); })
        .AddTo(owner.disposables());
    SetSubscribeReturnToMiniGameMenu(nextTap->onExitComplete().First(), owner);
    return nextTap;
}
