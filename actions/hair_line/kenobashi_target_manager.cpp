/*
 * Holds the targets in reach in the order they were registered, through references that read null
 * once a target is destroyed. Register clears such dead entries before it appends, while the
 * queries only skip them and leave the list unchanged. The first target is therefore the oldest
 * live entry, not the nearest one.
 */
#include "actions/hair_line/kenobashi_target_manager.h"

#include <algorithm>

#include "actions/hair_line/kenobashi_target_base.h"
#include "stage/manager/stage_manager.h"

KenobashiTargetManager* KenobashiTargetManager::Current() {
    return StageManager::IsAlive() ? StageManager::Instance()->services().Find<KenobashiTargetManager>() : nullptr;
}

bool KenobashiTargetManager::Register(KenobashiTargetBase* target) {
    if (target == nullptr) return false;
    // Entries of destroyed targets go first, so they never pile up.
    std::erase_if(_targetables, [](const engine::Ref<KenobashiTargetBase>& r) { return r.Get() == nullptr; });
    const bool held = std::any_of(_targetables.begin(), _targetables.end(),
                                  [target](const engine::Ref<KenobashiTargetBase>& r) { return r.Get() == target; });
    if (held) return false;
    _targetables.emplace_back(target);
    return true;
}

bool KenobashiTargetManager::Unregister(KenobashiTargetBase* target) {
    if (target == nullptr) return false;
    const auto it = std::find_if(_targetables.begin(), _targetables.end(),
                                 [target](const engine::Ref<KenobashiTargetBase>& r) { return r.Get() == target; });
    if (it == _targetables.end()) return false;
    // Erasing keeps the order of the others: with a hook then a gate held, removing the hook makes
    // the gate first.
    _targetables.erase(it);
    return true;
}

KenobashiTargetBase* KenobashiTargetManager::firstTargetable() const {
    for (const auto& r : _targetables) {
        if (KenobashiTargetBase* t = r.Get()) return t;
    }
    return nullptr;
}

int KenobashiTargetManager::targetableCount() const {
    return static_cast<int>(std::count_if(_targetables.begin(), _targetables.end(),
                                          [](const engine::Ref<KenobashiTargetBase>& r) { return r.Get() != nullptr; }));
}

// Hook is also the answer when nothing is in reach, so a caller has to check targetableCount to
// tell the two apart.
KenobashiTargetType KenobashiTargetManager::firstTargetableType() const {
    const KenobashiTargetBase* first = firstTargetable();
    return first != nullptr ? first->type() : KenobashiTargetType::Hook;
}

IKenobashiAimTarget* KenobashiTargetManager::firstAimTarget() const { return firstTargetable(); }
