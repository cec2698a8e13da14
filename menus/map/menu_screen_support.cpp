/*
 * Gives the menu screens their shared start, their scene changes and their animated pages.
 * StartMenuScreen waits for the scenes and the sound bank, then calls `enter` when the process
 * manager reports completion. A MenuPageView starts inactive: Show activates it before playing the
 * entry, Exit plays the exit, and a subscription made in Start deactivates it once the exit has
 * finished. Missing parameters, buttons or animation components give zero times or silent streams,
 * so subscribers need no null checks.
 */
#include "menus/map/menu_screen_support.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/rx/sources.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_router.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

namespace MenuScreen {

float FadeOutTime() {
    const UICommonParam* p = UIManager::param();
    return p != nullptr ? p->fadeOutTime() : 0.0f;
}

float FadeInTime() {
    const UICommonParam* p = UIManager::param();
    return p != nullptr ? p->fadeInTime() : 0.0f;
}

void SetMultiTouch(bool enabled) {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetMultiTouchEnabled(enabled);
}

// Never neither emits nor completes, so a chain built on a missing button simply stays quiet.
engine::rx::Observable<Unit> Clicks(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.Get();
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}

std::vector<GameScenes> ExistingScenes(const std::vector<GameScenes>& scenes) {
    std::vector<GameScenes> out;
    for (GameScenes s : scenes) {
        if (engine::Resources::Exists(engine::SceneManager::ScenePath(std::string(ToSceneName(s))))) out.push_back(s);
    }
    return out;
}

void LoadHome(float duration) { SceneRouter::LoadHome(duration, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}); }

void LoadMenuScene(GameScenes scene, float duration, const std::vector<GameScenes>& additive) {
    // Only the additive list is filtered; `scene` itself goes to the loader as given.
    SceneLoader::LoadScene(scene, duration, nullptr, ExistingScenes(additive), false,
                           engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
}

// `process` is captured by reference in a subscription held by the owner's bag, so it must live as
// long as that bag. Only slot 1 is reported here; `enter` also waits for whatever other slots the
// manager has.
void StartMenuScreen(engine::Component& owner, UIProcessManager<bool>& process, std::function<void()> onLoaded,
                     std::function<void()> enter) {
    auto& bag = owner.disposables();
    // First ends the subscription after one load, so later scene loads do not run `onLoaded`
    // again.
    SceneLoader::OnScenesLoaded().First().Subscribe([onLoaded](Unit) { onLoaded(); }).AddTo(bag);
    if (SoundResourceManager* sounds = SoundResourceManager::Instance()) {
        sounds->LoadSoundBankAsync(Symbol::Sound::Bank::Menu)
            .Subscribe([&process](Unit) { process.OnComplete(1, true); })
            .AddTo(bag);
    } else {
        engine::Log::Dev(owner.gameObject().name() + ": no sound resource manager; the \"Menu\" bank is not loaded");
        process.OnComplete(1, true);
    }
    process.onComplete().Subscribe([enter](const std::vector<bool>&) { enter(); }).AddTo(bag);
}

}  // namespace MenuScreen

AdditiveUISceneDefaultAnm* MenuPageView::defaultAnm() {
    // A reference set in the scene wins; the component lookup runs only while the reference is
    // empty.
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

void MenuPageView::Start() {
    // Show may already have called Start. A second run would subscribe twice and hide a page that
    // is on screen.
    if (_started) return;
    _started = true;
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->onExitComplete().Subscribe([this](Unit) { gameObject().SetActive(false); }).AddTo(disposables());
    }
    gameObject().SetActive(false);
}

void MenuPageView::Show() {
    // An Entry before Start: Start must not hide the page afterwards.
    if (!_started) Start();
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
}

void MenuPageView::Entry(const std::any&) { Show(); }

void MenuPageView::Exit() {
    // Hiding is left to the subscription from Start, so the page stays active while its exit
    // plays.
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void MenuPageView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<Unit> MenuPageView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    // defaultAnm() stores its lookup and is not const, so this const method repeats the lookup
    // without keeping it.
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> MenuPageView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<Unit>();
}
