/*
 * Sorts the candidate parts into one list per level, then keeps the run supplied from those lists.
 * Each Update first drops parts that are out of view and joins new ones to the end of the newest;
 * only then does it ask the stage for the hub and player and perhaps warp. The active list runs
 * from oldest to newest, and its last entry decides where the next part goes. The ignore list is
 * rebuilt on every pass to steer the random pick.
 */
#include "stage/field/field_loop_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/i_field_loop_player.h"

FieldLoopManager::FieldLoopManager(engine::Camera* camera, engine::GameObject* rootObject, int levelNum,
                                   engine::GameObject* startParts, FieldLoopStageProvider stage)
    : _camera(camera), _root(rootObject), _stage(std::move(stage)) {
    _activeList.reserve(_ActivePartsNum);
    _randomIgnoreList.reserve(4);
    std::vector<IFieldLoopParts*> all;
    if (rootObject != nullptr) {
        engine::Transform& root = rootObject->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            if (auto* p = root.GetChild(i)->gameObject().GetComponent<IFieldLoopParts>()) all.push_back(p);
        }
    } else {
        engine::Log::Dev("FieldLoopManager: no root object; the field stays empty");
    }
    for (int level = 0; level < levelNum; ++level) {
        std::vector<engine::Ref<IFieldLoopParts>> parts;
        for (IFieldLoopParts* p : all) {
            // CanAppear is asked only here, so a part's levels must be set before the manager is
            // built. One part may enter several lists.
            if (p->CanAppear(level)) parts.emplace_back(p);
        }
        if (parts.size() < static_cast<std::size_t>(_ActivePartsNum)) {
            engine::Log::Dev("FieldLoopManager: level " + std::to_string(level) + " holds " +
                             std::to_string(parts.size()) + " loop parts; its part repeats");
        }
        _levelParts.emplace_back(level, std::move(parts));
    }
    // This hides the start part too if it lies directly under the root, so the start part has to
    // be placed afterwards.
    for (IFieldLoopParts* p : all) p->Delete();
    if (startParts != nullptr) {
        if (auto* start = startParts->GetComponent<IFieldLoopParts>()) {
            start->Relocate(engine::Vector2::zero());
            _activeList.emplace_back(start);
        } else {
            engine::Log::Dev("FieldLoopManager: the start part '" + startParts->name() + "' has no loop part");
        }
    }
    UpdateParts(0);
}

std::vector<IFieldLoopParts*> FieldLoopManager::activeParts() const {
    std::vector<IFieldLoopParts*> out;
    for (const auto& r : _activeList) {
        if (IFieldLoopParts* p = r.Get()) out.push_back(p);
    }
    return out;
}

IFieldLoopParts* FieldLoopManager::Pick(int level) {
    if (_levelParts.empty() || _root.Get() == nullptr) return nullptr;
    // A level outside the lists takes the nearest one: with 3 levels, 7 draws from level 2 and -1
    // from level 0.
    const int i = std::clamp(level, 0, static_cast<int>(_levelParts.size()) - 1);
    return _levelParts[static_cast<std::size_t>(i)].GetRandom(_randomIgnoreList, _root.Get()->world().random());
}

void FieldLoopManager::UpdateParts(int level) {
    // Parts destroyed with their scene drop out.
    std::erase_if(_activeList, [](const engine::Ref<IFieldLoopParts>& r) { return r.Get() == nullptr; });

    _randomIgnoreList.clear();
    bool hadNewest = false;
    engine::Vector2 newestEnd;
    // Kept before anything is dropped, since the refill needs a point to join to even when no part
    // stays placed.
    if (!_activeList.empty()) {
        hadNewest = true;
        newestEnd = _activeList.back().Get()->partsEndPos();
    }
    // Goes from newest to oldest, so erasing an entry leaves the indices still to visit unchanged.
    // Dropped parts stay on the ignore list, which keeps them from coming straight back while the
    // level offers another choice.
    for (int i = static_cast<int>(_activeList.size()) - 1; i >= 0; --i) {
        IFieldLoopParts* p = _activeList[static_cast<std::size_t>(i)].Get();
        _randomIgnoreList.push_back(p);
        if (p->Deletable(_camera.Get(), level)) {
            p->Delete();
            _activeList.erase(_activeList.begin() + i);
        }
    }
    if (_activeList.size() > 1) return;

    while (_activeList.size() < static_cast<std::size_t>(_ActivePartsNum)) {
        IFieldLoopParts* picked = Pick(level);
        if (picked == nullptr) {
            // Allow every part but those still placed (newest first).
            _randomIgnoreList.clear();
            for (auto it = _activeList.rbegin(); it != _activeList.rend(); ++it) _randomIgnoreList.push_back(it->Get());
            picked = Pick(level);
        }
        // A level with fewer than two parts cannot fill both places: what is left
        // stays placed, and its part comes back behind itself once it is dropped.
        if (picked == nullptr) break;
        engine::Vector2 pos = engine::Vector2::zero();
        if (!_activeList.empty()) {
            // Start point meets end point: with the newest ending at 20 and a start offset of 3,
            // the root goes to 17.
            pos = _activeList.back().Get()->partsEndPos() - picked->partsStartOffSet();
        } else if (hadNewest) {
            pos = newestEnd - picked->partsStartOffSet();
        }
        picked->Relocate(pos);
        if (engine::Trace::enabled()) {
            const auto* c = dynamic_cast<const engine::Component*>(picked);
            char at[32];
            std::snprintf(at, sizeof at, "%.2f", pos.x);
            engine::Trace::Write("field", "part " + (c != nullptr ? c->gameObject().name() : std::string("?")) + " at x " + at);
        }
        _activeList.emplace_back(picked);
        _randomIgnoreList.push_back(picked);
    }
}

void FieldLoopManager::Update(int level) {
    UpdateParts(level);
    if (!_stage) return;
    const FieldLoopStage stage = _stage();
    if (!stage.exists || stage.player == nullptr) return;
    IFieldLoopPlayer& player = *stage.player;
    const float x = player.position().x;
    // A player who cannot warp yet is asked again next frame, so the warp may come well past 2000.
    if (x < _StartWarpCheckPosX || !player.warpAvailable()) return;

    // x is at least 2000 here, so dx is negative: at 2100 it is -2100, and the total grows by
    // 2100.
    const float dx = -x;
    if (stage.gameEvent != nullptr) stage.gameEvent->OnNextStreetWarp(dx);
    player.Warp(0.0f);
    _warpDeltaTotal += std::fabs(dx);
    for (const auto& r : _activeList) {
        IFieldLoopParts* p = r.Get();
        if (p == nullptr) continue;
        // Relocate takes a root position, so the start offset comes off first; with dx -2100 a
        // root at 2080 goes to -20. This is a full placement, so it also resets the part's
        // relocatables.
        const engine::Vector2 rootPos = p->partsStartPos() - p->partsStartOffSet();
        p->Relocate(rootPos + engine::Vector2{dx, 0.0f});
    }
}
