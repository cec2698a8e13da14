// PomControllerCommonResLoader: the model's common resources (the fart effect and
// the fart explosion), loaded together before play.
#pragma once

#include <memory>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "stage/resource/i_stage_resource_loader.h"

class StageResourceManager;

class PomControllerCommonResLoader final : public IStageResourceLoader {
public:
    static constexpr const char* ONARA_PATH = "Game/Prefab/Stage/EFC_Onara";
    static constexpr const char* ONARA_EXPLOSION_PATH = "Game/Prefab/Stage/OnalaExplosion";

    // Starts both loads and registers with `resManager` (when given).
    explicit PomControllerCommonResLoader(StageResourceManager* resManager);

    bool loading() const override;
    // A fart effect template is missing (named in the development log); the stage leaves.
    bool failed() const override;
    const engine::ObjectTemplate* onaraEffectPrefab() const { return _onaraEffectPrefab; }
    const engine::ObjectTemplate* onaraExpEffectPrefab() const { return _onaraExpEffectPrefab; }
    // Fires once, in the first poll that finds both loads done.
    engine::rx::Observable<engine::rx::Unit> onLoaded() const { return _onLoaded.AsObservable(); }
    // Completes the loads that have arrived; the facade calls it every frame.
    void Poll() const;

private:
    mutable bool _loading = true;
    mutable bool _failed = false;
    mutable std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> _onaraRequest;
    mutable std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> _onaraExpRequest;
    mutable const engine::ObjectTemplate* _onaraEffectPrefab = nullptr;
    mutable const engine::ObjectTemplate* _onaraExpEffectPrefab = nullptr;
    mutable engine::rx::Subject<engine::rx::Unit> _onLoaded;
};
