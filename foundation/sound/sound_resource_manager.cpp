/*
 * Keeps one entry per bank name, from the moment a load is requested until it fails or the bank
 * object is destroyed. Both load paths add the entry first, fetch the template and end in Place,
 * which builds the object and either makes the entry ready through InitAudioController or removes
 * it through Fail. Later requests for the same name look only at that entry, so a load must always
 * end in one of these two ways, or its waiters would wait forever.
 */
#include "foundation/sound/sound_resource_manager.h"

#include <algorithm>
#include <memory>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/sound/nu_audio_controller.h"
#include "foundation/sound/symbol_sound.h"

void SoundResourceManager::OnGameStart() { CreateInstance(); }

void SoundResourceManager::OnCreate() {
    // The registry moves out of the current scene before it loads, so a scene change cannot take
    // the entries away with it.
    world().MarkPersistent(&gameObject());
    LoadSoundBank(Symbol::Sound::Bank::System);
    LoadSoundBank(Symbol::Sound::Bank::Stage_Common);
}

bool SoundResourceManager::IsReady(std::string_view bank) const {
    auto it = _audioControllerInfos.find(bank);
    // An entry alone is not enough: it exists with ready false while the load is under way.
    return it != _audioControllerInfos.end() && it->second.ready;
}

NuAudioController* SoundResourceManager::GetController(std::string_view bank) const {
    auto it = _audioControllerInfos.find(bank);
    return it == _audioControllerInfos.end() ? nullptr : it->second.audioController.Get();
}

void SoundResourceManager::LoadSoundBank(std::string_view bankName) {
    // A bank that is still loading asynchronously counts as registered too, so this call can
    // return before that bank is ready.
    if (Symbol::Sound::IsNone(bankName) || IsRegistered(bankName)) return;
    std::string bank(bankName);
    _audioControllerInfos[bank] = {};
    ++_loadCount;
    const std::string path = Symbol::Sound::GetBankPrefabPath(bank);
    // An unknown name has an empty path and skips the resource lookup. The null template then
    // makes Place log the failure and erase the entry added above.
    const engine::ObjectTemplate* t = path.empty() ? nullptr : engine::Resources::Load<engine::ObjectTemplate>(path);
    Place(bank, t, nullptr);
}

engine::rx::Observable<engine::rx::Unit> SoundResourceManager::LoadSoundBankAsync(std::string_view bank) {
    return LoadSoundBankAsync(bank, world().activeScene());
}

engine::rx::Observable<engine::rx::Unit> SoundResourceManager::LoadSoundBankAsync(std::string_view bank,
                                                                                  engine::Scene* scene) {
    // Connect starts the load at once, whether or not the caller subscribes. Through the published
    // stream, several subscribers share one run of the routine instead of starting one each.
    auto published = world().StartRoutineAsObservable(this, LoadRoutine(std::string(bank), scene)).Publish();
    published.Connect();
    return published.AsObservable();
}

// The name is taken by value because the routine runs on after the caller's string view may be
// gone; its copy lives in the coroutine frame.
engine::Routine SoundResourceManager::LoadRoutine(std::string bank, engine::Scene* scene) {
    if (Symbol::Sound::IsNone(bank)) co_return;
    if (IsRegistered(bank)) {
        // Another request loads it: wait for it (or for its failure, which removes the entry).
        // A named awaiter with a capture that owns nothing: GCC 12 may destroy the
        // temporaries of a co_await expression twice.
        engine::WaitUntil readyOrGone([this, &bank] {
            // Looked up anew at each check, since a failed load erases the entry and would leave a
            // kept iterator invalid.
            auto it = _audioControllerInfos.find(bank);
            return it == _audioControllerInfos.end() || it->second.ready;
        });
        co_await readyOrGone;
        co_return;
    }
    // Nothing is awaited between the check above and this line, so a second request cannot slip in
    // and start another load.
    _audioControllerInfos[bank] = {};
    ++_loadCount;
    const std::string path = Symbol::Sound::GetBankPrefabPath(bank);
    if (path.empty()) {
        Fail(bank, "not a bank name");
        co_return;
    }
    // The routine owns the request across the wait, and the awaiter refers to it, so it has to
    // stay alive until Place has read the asset.
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> request =
        engine::Resources::LoadAsync<engine::ObjectTemplate>(path);
    engine::WaitDone loaded(*request);
    co_await loaded;
    Place(bank, request->asset(), scene);
}

bool SoundResourceManager::Place(const std::string& bank, const engine::ObjectTemplate* bankTemplate,
                                 engine::Scene* scene) {
    if (bankTemplate == nullptr) {
        Fail(bank, "no bank template at '" + Symbol::Sound::GetBankPrefabPath(bank) + "'");
        return false;
    }
    engine::GameObject* o = engine::Instantiate(*bankTemplate);
    if (o == nullptr) {
        Fail(bank, "the bank template did not build");
        return false;
    }
    NuAudioController* controller = o->GetComponent<NuAudioController>();
    if (controller == nullptr || controller->bank() == nullptr) {
        world().Destroy(o);
        Fail(bank, controller == nullptr ? "the bank object has no NuAudioController" : "the bank has no valid data");
        return false;
    }
    // The scene was chosen at the time of the request and may be gone by now. A bank that outlives
    // scenes needs no target scene, so it skips both the check and the move.
    if (scene != nullptr && !controller->dontDestroyOnLoad()) {
        if (!IsSceneLoaded(scene)) {
            world().Destroy(o);
            Fail(bank, "its scene was unloaded during the load");
            return false;
        }
        world().MoveToScene(o, scene);
    }
    InitAudioController(bank, *controller);
    return true;
}

void SoundResourceManager::Fail(const std::string& bank, const std::string& why) {
    engine::Log::Dev("SoundResourceManager: sound bank '" + bank + "' not loaded: " + why);
    _audioControllerInfos.erase(bank);
}

bool SoundResourceManager::IsSceneLoaded(const engine::Scene* scene) const {
    // The pointer is compared but not followed, because the scene it pointed to may already be
    // destroyed. The persistent scene is accepted without a look at the list.
    if (scene == world().persistentScene()) return true;
    std::vector<engine::Scene*> loaded = world().scenes();
    return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
}

void SoundResourceManager::InitAudioController(const std::string& bank, NuAudioController& controller) {
    if (Symbol::Sound::IsNone(bank)) return;
    auto it = _audioControllerInfos.find(bank);
    // The entry must already exist; a bank without one is not registered here.
    if (it == _audioControllerInfos.end()) return;
    it->second.ready = true;
    it->second.audioController = engine::Ref<NuAudioController>(&controller);
    controller.LoadAllClips();
    // Internal_Unregister finds the entry by this symbol, so without this line the entry would
    // outlast its object.
    controller.SetSoundBankSymbol(bank);
}

void SoundResourceManager::UnLoadSoundBank(std::string_view bank) {
    auto it = _audioControllerInfos.find(bank);
    // A load still under way is left alone, with its entry in place for the requests that wait on
    // it.
    if (it == _audioControllerInfos.end() || !it->second.ready) return;
    if (NuAudioController* c = it->second.audioController.Get()) world().Destroy(&c->gameObject());
}

void SoundResourceManager::Internal_Unregister(NuAudioController& controller) {
    const std::string& bank = controller.bankSymbol();
    // An object without a symbol matches no entry, so destroying a bank that Place rejected does
    // not disturb a newer entry of the same name.
    if (bank.empty() || Symbol::Sound::IsNone(bank)) return;
    auto it = _audioControllerInfos.find(bank);
    if (it == _audioControllerInfos.end()) return;
    it->second.audioController.Reset();
    _audioControllerInfos.erase(it);
}
