/*
 * Loads the score-text template asynchronously and serves texts from a small pool. Start issues
 * the request, Update polls it once a frame and builds the pool, and Show draws on that pool,
 * doing nothing until it exists.
 */
#include "actions/fit/gimmick_score_text_manager.h"

#include "actions/fit/gimmick_score_text.h"
#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "foundation/pool/nu_pool.h"
#include "stage/manager/stage_manager.h"

void GimmickScoreTextManager::Start() {
    // Set before registering, so the stage finds this loader pending from the start.
    _loading = true;
    if (StageManager::IsAlive()) StageManager::Instance()->RegisterResourceLoader(this);
    _request = engine::Resources::LoadAsync<engine::ObjectTemplate>(PREFAB_PATH);
}

void GimmickScoreTextManager::Update() {
    if (!_loading || _request == nullptr || !_request->isDone()) return;
    const engine::ObjectTemplate* prefab = _request->asset();
    _request.reset();
    _loading = false;
    if (prefab == nullptr) {
        // Loading ends either way; this flag is what tells a failed load from a finished one.
        _failed = true;
        engine::Log::Dev(std::string("GimmickScoreTextManager: no template '") + PREFAB_PATH + "'");
        return;
    }
    Nu::Pool* pool = Nu::Pool::GetObjectPool(prefab);
    if (pool != nullptr && !pool->isInit()) pool->Init(_BUFFER_NUM);
    _objectPool = engine::Ref<Nu::Pool>(pool);
}

void GimmickScoreTextManager::Show(int score, engine::Vector3 worldPosition) {
    Nu::Pool* pool = _objectPool.Get();
    if (pool == nullptr) return;
    engine::GameObject* copy = pool->GetInstance();
    if (copy == nullptr) return;
    if (GimmickScoreText* text = copy->GetComponent<GimmickScoreText>()) {
        text->Show(score, worldPosition);
    } else {
        // A copy without the text component would not deactivate itself, so it is returned here.
        copy->SetActive(false);
    }
}
