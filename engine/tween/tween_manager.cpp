#include "engine/tween/tween_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"

namespace engine {
namespace {

// Owns a world's manager on a hidden object of its persistent scene, so that the
// manager dies with the world.
class TweenManagerHost : public Component {
public:
    TweenManager* manager() {
        if (!_manager) _manager = std::make_unique<TweenManager>(world());
        return _manager.get();
    }
    void OnDestroy() override { _manager.reset(); }

private:
    std::unique_ptr<TweenManager> _manager;
};

struct HostEntry {
    World* world;
    Ref<TweenManagerHost> host;
};
std::vector<HostEntry>& Hosts() {
    static std::vector<HostEntry> hosts;
    return hosts;
}

}  // namespace

TweenManager::TweenManager(World& world) : _world(&world) {
    _hookId = world.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    _world->RemovePhaseHook(_hookId);
    _tweens.clear();
}

TweenManager& TweenManager::Of(World& world) {
    auto& hosts = Hosts();
    std::erase_if(hosts, [](const HostEntry& e) { return !e.host; });
    for (const HostEntry& e : hosts) {
        if (e.world == &world) return *e.host->manager();
    }
    GameObject* o = world.CreateGameObject("TweenManager", world.persistentScene());
    auto* host = o->AddComponent<TweenManagerHost>();
    hosts.push_back({&world, Ref<TweenManagerHost>(host)});
    return *host->manager();
}

TweenManager* TweenManager::Current() {
    World* w = World::Current();
    return w ? &Of(*w) : nullptr;
}

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
    return Adopt(std::make_unique<ValueTween<float>>(*this, std::move(getter), std::move(setter), end, duration))
        ->handle();
}

TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                             float duration) {
    return Adopt(std::make_unique<ValueTween<Vector2>>(*this, std::move(getter), std::move(setter), end, duration))
        ->handle();
}

TweenHandle TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                             float duration) {
    return Adopt(std::make_unique<ValueTween<Vector3>>(*this, std::move(getter), std::move(setter), end, duration))
        ->handle();
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                             float duration) {
    return Adopt(std::make_unique<ValueTween<Color>>(*this, std::move(getter), std::move(setter), end, duration))
        ->handle();
}

TweenHandle TweenManager::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                                  float duration) {
    return Adopt(std::make_unique<AlphaTween>(*this, std::move(getter), std::move(setter), endAlpha, duration))
        ->handle();
}

TweenHandle TweenManager::Move(Transform& t, Vector3 end, float duration) {
    return Adopt(std::make_unique<MoveTween>(*this, t, MoveTween::Space::World, end, duration))->handle();
}

TweenHandle TweenManager::LocalMove(Transform& t, Vector3 end, float duration) {
    return Adopt(std::make_unique<MoveTween>(*this, t, MoveTween::Space::Local, end, duration))->handle();
}

TweenHandle TweenManager::LocalMoveX(Transform& t, float endX, float duration) {
    return Adopt(std::make_unique<MoveTween>(*this, t, MoveTween::Space::LocalX, Vector3{endX, 0.0f, 0.0f},
                                             duration))
        ->handle();
}

TweenHandle TweenManager::LocalRotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return Adopt(std::make_unique<LocalRotateTween>(*this, t, Quaternion::Euler(endEulerDegrees), duration))
        ->handle();
}

TweenHandle TweenManager::RotateAroundWorldY(Transform& t, float degrees, float duration) {
    return Adopt(std::make_unique<RotateWorldYTween>(*this, t, degrees, duration))->handle();
}

TweenHandle TweenManager::ScaleX(Transform& t, float endX, float duration) {
    return Adopt(std::make_unique<ScaleXTween>(*this, t, endX, duration))->handle();
}

TweenHandle TweenManager::Jump(Transform& t, Vector3 end, float power, int numJumps, float duration) {
    return Adopt(std::make_unique<JumpTween>(*this, t, false, end, power, numJumps, duration))->handle();
}

TweenHandle TweenManager::LocalJump(Transform& t, Vector3 end, float power, int numJumps, float duration) {
    return Adopt(std::make_unique<JumpTween>(*this, t, true, end, power, numJumps, duration))->handle();
}

TweenHandle TweenManager::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
    return Adopt(std::make_unique<ShakeRotationTween>(*this, t, duration, strength, vibrato, randomness, fadeOut))
        ->handle();
}

TweenHandle TweenManager::Path(Transform& t, std::vector<Vector3> points, float duration, bool local) {
    TweenHandle h = Adopt(std::make_unique<PathMoveTween>(*this, t, std::move(points), duration, local))->handle();
    h.SetEase(Ease::Linear);
    return h;
}

SequenceHandle TweenManager::CreateSequence() {
    return SequenceHandle(Adopt(std::make_unique<Sequence>(*this))->handle());
}

void TweenManager::Update() {
    const Clock& c = _world->clock();
    Step(c.deltaTime(), c.unscaledDeltaTime());
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    if (_stepping) {
        Log::Dev("TweenManager::Step: called from inside a tween callback; ignored");
        return;
    }
    _stepping = true;
    // Tweens made by callbacks during this step wait for the next one.
    const std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_parent != nullptr) continue;
        t->Step(t->_unscaled ? unscaledDt : scaledDt);
    }
    _stepping = false;
    DropFinished();
}

void TweenManager::DropFinished() {
    // A nested tween goes with its outermost sequence.
    std::vector<char>& drop = _dropScratch;
    drop.assign(_tweens.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const Tween* t = _tweens[i].get();
        while (t->_parent != nullptr) t = t->_parent;
        if (t->_finished) {
            drop[i] = 1;
            any = true;
        }
    }
    if (!any) return;
    // Kept tweens move to the scratch list, which then swaps in: both keep their capacity.
    std::vector<std::unique_ptr<Tween>>& keep = _keepScratch;
    std::vector<std::unique_ptr<Tween>>& gone = _goneScratch;
    keep.clear();
    gone.clear();
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        (drop[i] ? gone : keep).push_back(std::move(_tweens[i]));
    }
    _tweens.swap(keep);
    keep.clear();
    gone.clear();
}

int TweenManager::activeCount() const {
    int n = 0;
    for (const auto& t : _tweens) {
        if (!t->_finished) ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_parent == nullptr && t->KillImpl(complete)) ++count;
    }
    return count;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    Handle h = target->handle();
    int count = 0;
    const std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_parent != nullptr || !(t->_target == h || t->_link == h)) continue;
        if (t->KillImpl(complete)) ++count;
    }
    return count;
}

}  // namespace engine
