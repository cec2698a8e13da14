// GimmickScoreTextManager: the hair-line targets' score texts. A component on the
// stage manager's object; when it starts it registers as a stage resource loader
// and loads its template, then makes a pool of 2 copies. Show with no free copy
// shows nothing.
#pragma once

#include <memory>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/pool/nu_pool.h"
#include "stage/resource/i_stage_resource_loader.h"

namespace engine {
class Archive;
class ObjectTemplate;
}  // namespace engine

class GimmickScoreTextManager : public engine::Component, public IStageResourceLoader {
public:
    static constexpr const char* PREFAB_PATH = "Game/Prefab/Stage/GimmickText";
    static constexpr int _BUFFER_NUM = 2;

    void Show(int score, engine::Vector3 worldPosition);

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive&) {}

    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }
    Nu::Pool* pool() const { return _objectPool.Get(); }

private:
    bool _loading = false;
    bool _failed = false;
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> _request;
    engine::Ref<Nu::Pool> _objectPool;
};
