// The registry of sound banks by name. A bank is loaded on request from the path
// that Symbol::Sound gives its name, registered before its load starts (so a
// repeated request waits for the first one instead of loading a second copy) and
// forgotten when its bank object is destroyed; a bank loaded into a scene dies
// with that scene. The registry itself survives scene loads; when it is created it
// loads "System" and "Stage_Common" synchronously.
//
// A load that fails (no template at the path, no bank component on it) removes
// its entry and still reports ready, with no bank.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "foundation/singleton_as_component.h"

class NuAudioController;
namespace engine {
class ObjectTemplate;
}

class SoundResourceManager : public SingletonAsComponent<SoundResourceManager> {
public:
    struct AudioControllerInfo {
        bool ready = false;
        engine::Ref<NuAudioController> audioController;
    };

    // Start-up hook (before the first scene): creates the registry.
    static void OnGameStart();

    void OnCreate() override;

    // Synchronous load into the active scene. Nothing for "None" or a registered name.
    void LoadSoundBank(std::string_view bank);
    // A hot stream of one Unit (then completion) once the bank is ready; subscribe
    // in the frame of the call. Loads into the active scene, or into `scene`.
    engine::rx::Observable<engine::rx::Unit> LoadSoundBankAsync(std::string_view bank);
    engine::rx::Observable<engine::rx::Unit> LoadSoundBankAsync(std::string_view bank, engine::Scene* scene);
    // Destroys a registered, ready bank's object; its destruction unregisters it.
    void UnLoadSoundBank(std::string_view bank);
    // Called by a bank object when it is destroyed.
    void Internal_Unregister(NuAudioController& controller);

    bool IsRegistered(std::string_view bank) const { return _audioControllerInfos.find(bank) != _audioControllerInfos.end(); }
    bool IsReady(std::string_view bank) const;
    // The ready bank's controller, or null.
    NuAudioController* GetController(std::string_view bank) const;
    // Bank loads started (synchronous and asynchronous), for diagnostics and tests.
    int loadCount() const { return _loadCount; }

private:
    engine::Routine LoadRoutine(std::string bank, engine::Scene* scene);
    // Builds the bank object from its template and finishes it; false (entry removed) on failure.
    bool Place(const std::string& bank, const engine::ObjectTemplate* bankTemplate, engine::Scene* scene);
    void Fail(const std::string& bank, const std::string& why);
    void InitAudioController(const std::string& bank, NuAudioController& controller);
    bool IsSceneLoaded(const engine::Scene* scene) const;

    std::map<std::string, AudioControllerInfo, std::less<>> _audioControllerInfos;
    int _loadCount = 0;
};
