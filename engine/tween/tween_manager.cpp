/*
 * Creates, steps and drops the tweens of one world. Factories build a tween in a recycled block
 * through Make, append it to _tweens and return its handle. Each Tweens phase then runs Update,
 * which passes both frame times to Step; Step advances the root tweens in order of creation, and
 * DropFinished destroys the ended ones after the loop. Because nothing is destroyed while
 * callbacks run, the raw pointers between sequences and children stay valid during a step. Of
 * finds or creates the manager for a world.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"

namespace engine {
namespace {

// Every kind fits one block, so a dropped tween's storage serves any later one.
constexpr std::size_t kBlockSize =
    std::max({sizeof(ValueTween<float>), sizeof(ValueTween<Vector2>), sizeof(ValueTween<Vector3>),
              sizeof(ValueTween<Color>), sizeof(AlphaTween), sizeof(MoveTween), sizeof(LocalRotateTween),
              sizeof(RotateWorldYTween), sizeof(ScaleXTween), sizeof(JumpTween), sizeof(ShakeRotationTween),
              sizeof(PathMoveTween), sizeof(Sequence)});

// Path lists made with the manager, so that the first path tweens of a run take
// kept lists and giving them back has room: how many, and the points each holds.
constexpr std::size_t kStockLists = 4;
constexpr std::size_t kStockListRoom = 16;

// Owns a world's manager on a hidden object of its persistent scene, so that the
// manager dies with the world.
class TweenManagerHost : public Component {
public:
    TweenManager* manager() {
        // Built on first request, since constructing a manager already adds its phase hook to the
        // world.
        if (!_manager) _manager = std::make_unique<TweenManager>(world());
        return _manager.get();
    }
    // Releasing the manager here runs its destructor while the world can still be asked to remove
    // the hook.
    void OnDestroy() override { _manager.reset(); }

private:
    std::unique_ptr<TweenManager> _manager;
};

// The Ref turns false once the host is gone, which is how Of recognises an outdated entry.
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
    // The hook captures this, so the manager must stay at one address and remove the hook before
    // it dies.
    _hookId = world.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
    _pointLists.reserve(kStockLists);
    _lengthLists.reserve(kStockLists);
    for (std::size_t i = 0; i < kStockLists; ++i) {
        _pointLists.emplace_back().reserve(kStockListRoom);
        _lengthLists.emplace_back().reserve(kStockListRoom);
    }
    // These count the lists in existence, kept or lent out; TakeList relies on them to size the
    // stores.
    _pointListsMade = _lengthListsMade = kStockLists;
}

// The order matters. The hook goes first so that no further Update can arrive. Clearing the tweens
// then pushes their blocks onto _freeBlocks and returns path lists to their stores, so the blocks
// can be freed only afterwards.
TweenManager::~TweenManager() {
    _world->RemovePhaseHook(_hookId);
    _tweens.clear();
    for (void* block : _freeBlocks) ::operator delete(block);
    _freeBlocks.clear();
}

// Deleter of the owning pointers: destroys the tween but keeps its storage for Make. The
// dynamic_cast to void* yields the address of the complete object, which is the start of the
// block, and must be taken while the object is still alive.
void TweenManager::Recycle::operator()(Tween* tween) const {
    void* block = dynamic_cast<void*>(tween);
    tween->~Tween();
    manager->_freeBlocks.push_back(block);
}

template <class T, class... A>
T* TweenManager::Make(A&&... args) {
    // A new kind that is larger than the others must be added to the kBlockSize list. Plain
    // operator new gives no more than the default alignment.
    static_assert(sizeof(T) <= kBlockSize && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* block;
    if (_freeBlocks.empty()) {
        block = ::operator new(kBlockSize);
    } else {
        block = _freeBlocks.back();
        _freeBlocks.pop_back();
    }
    T* tween;
    try {
        tween = ::new (block) T(*this, std::forward<A>(args)...);
    } catch (...) {
        // Placement new frees no storage when a constructor throws, so the block is put back by
        // hand.
        _freeBlocks.push_back(block);
        throw;
    }
    // Owned before the push, so that if growing _tweens throws, the tween is destroyed and its
    // block recycled. The push may move the array, so loops that run callbacks go by index.
    Owned owned(tween, Recycle{this});
    _tweens.push_back(std::move(owned));
    return tween;
}

namespace {

// An empty list with room for `room`, taken from `kept` when it holds one; a new
// list counts in `made`, and `kept` keeps room for every list made.
template <class T>
std::vector<T> TakeList(std::vector<std::vector<T>>& kept, std::size_t& made, std::size_t room) {
    std::vector<T> list;
    if (!kept.empty()) {
        list = std::move(kept.back());
        kept.pop_back();
    } else {
        // Reserving at this point means that giving a list back, which happens in a destructor,
        // need not allocate. With the 4 stock lists lent out, a fifth take raises made to 5 and
        // reserves 5 places.
        kept.reserve(++made);
    }
    // A returned list can still hold its last user's values; clearing keeps the capacity.
    list.clear();
    list.reserve(room);
    return list;
}

template <class T>
void GiveList(std::vector<std::vector<T>>& kept, std::vector<T>&& list) {
    // A list without capacity has no storage worth keeping.
    if (list.capacity() > 0) kept.push_back(std::move(list));
}

}  // namespace

std::vector<Vector3> TweenManager::TakePointList(std::size_t room) {
    return TakeList(_pointLists, _pointListsMade, room);
}

void TweenManager::GivePointList(std::vector<Vector3>&& list) { GiveList(_pointLists, std::move(list)); }

std::vector<float> TweenManager::TakeLengthList(std::size_t room) {
    return TakeList(_lengthLists, _lengthListsMade, room);
}

void TweenManager::GiveLengthList(std::vector<float>&& list) { GiveList(_lengthLists, std::move(list)); }

TweenManager& TweenManager::Of(World& world) {
    auto& hosts = Hosts();
    // Dead entries go first, since a new World could occupy the address of a destroyed one and
    // match its entry.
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

// This and the other factories just store their arguments. The getter is first called when the
// tween begins, so changes to the value before then are taken into account.
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
    return Make<ValueTween<float>>(std::move(getter), std::move(setter), end, duration)->handle();
}

TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                             float duration) {
    return Make<ValueTween<Vector2>>(std::move(getter), std::move(setter), end, duration)->handle();
}

TweenHandle TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                             float duration) {
    return Make<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration)->handle();
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                             float duration) {
    return Make<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration)->handle();
}

TweenHandle TweenManager::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                                  float duration) {
    return Make<AlphaTween>(std::move(getter), std::move(setter), endAlpha, duration)->handle();
}

TweenHandle TweenManager::Move(Transform& t, Vector3 end, float duration) {
    return Make<MoveTween>(t, MoveTween::Space::World, end, duration)->handle();
}

TweenHandle TweenManager::LocalMove(Transform& t, Vector3 end, float duration) {
    return Make<MoveTween>(t, MoveTween::Space::Local, end, duration)->handle();
}

TweenHandle TweenManager::LocalMoveX(Transform& t, float endX, float duration) {
    // y and z are placeholders that MoveTween::Begin replaces.
    return Make<MoveTween>(t, MoveTween::Space::LocalX, Vector3{endX, 0.0f, 0.0f}, duration)->handle();
}

TweenHandle TweenManager::LocalRotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return Make<LocalRotateTween>(t, Quaternion::Euler(endEulerDegrees), duration)->handle();
}

TweenHandle TweenManager::RotateAroundWorldY(Transform& t, float degrees, float duration) {
    return Make<RotateWorldYTween>(t, degrees, duration)->handle();
}

TweenHandle TweenManager::ScaleX(Transform& t, float endX, float duration) {
    return Make<ScaleXTween>(t, endX, duration)->handle();
}

TweenHandle TweenManager::Jump(Transform& t, Vector3 end, float power, int numJumps, float duration) {
    return Make<JumpTween>(t, false, end, power, numJumps, duration)->handle();
}

TweenHandle TweenManager::LocalJump(Transform& t, Vector3 end, float power, int numJumps, float duration) {
    return Make<JumpTween>(t, true, end, power, numJumps, duration)->handle();
}

TweenHandle TweenManager::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
    return Make<ShakeRotationTween>(t, duration, strength, vibrato, randomness, fadeOut)->handle();
}

TweenHandle TweenManager::Path(Transform& t, std::span<const Vector3> points, float duration, bool local) {
    TweenHandle h = Make<PathMoveTween>(t, points, duration, local)->handle();
    // Replaces the default ease so that the object travels at constant speed; the caller can still
    // set another ease on the returned handle.
    h.SetEase(Ease::Linear);
    return h;
}

SequenceHandle TweenManager::CreateSequence() { return SequenceHandle(Make<Sequence>()->handle()); }

void TweenManager::Update() {
    const Clock& c = _world->clock();
    Step(c.deltaTime(), c.unscaledDeltaTime());
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    // A nested call would advance tweens twice, and its DropFinished could destroy the tween whose
    // callback is running.
    if (_stepping) {
        Log::Dev("TweenManager::Step: called from inside a tween callback; ignored");
        return;
    }
    _stepping = true;
    // Tweens made by callbacks during this step wait for the next one.
    const std::size_t n = _tweens.size();
    // The element is fetched by index each time because a callback may add tweens and move the
    // array. Tweens are removed only after the loop, so n stays within range.
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = _tweens[i].get();
        // A nested tween is driven by its sequence. The check is made at each tween's turn, since
        // an earlier callback may just have added it to one.
        if (t->_parent != nullptr) continue;
        t->Step(t->_unscaled ? unscaledDt : scaledDt);
    }
    _stepping = false;
    DropFinished();
}

void TweenManager::DropFinished() {
    // A nested tween goes with its outermost sequence.
    std::vector<char>& drop = _dropScratch;
    // All tweens are marked before any is moved or destroyed, because following _parent needs the
    // whole chain alive.
    drop.assign(_tweens.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const Tween* t = _tweens[i].get();
        while (t->_parent != nullptr) t = t->_parent;
        // The outermost tween decides. A child that has finished stays until its sequence does, as
        // the sequence's entries still point to it.
        if (t->_finished) {
            drop[i] = 1;
            any = true;
        }
    }
    if (!any) return;
    // Kept tweens move to the scratch list, which then swaps in: both keep their capacity.
    std::vector<Owned>& keep = _keepScratch;
    std::vector<Owned>& gone = _goneScratch;
    keep.clear();
    gone.clear();
    // Order is preserved: A, B, C with B finished leaves A, C in keep and B in gone.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        (drop[i] ? gone : keep).push_back(std::move(_tweens[i]));
    }
    _tweens.swap(keep);
    keep.clear();
    // The dropped tweens are destroyed here, once _tweens is complete again, so whatever their
    // callbacks captured is released against a consistent list.
    gone.clear();
}

// Paused, waiting and nested tweens count too; a finished one that has not been dropped yet does
// not.
int TweenManager::activeCount() const {
    int n = 0;
    for (const auto& t : _tweens) {
        if (!t->_finished) ++n;
    }
    return n;
}

// Ends root tweens and returns how many; nested ones are left to their sequence. The count is
// fixed beforehand, so tweens created by OnComplete callbacks survive. Storage is reclaimed by a
// later Step.
int TweenManager::KillAll(bool complete) {
    int count = 0;
    const std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_parent == nullptr && t->KillImpl(complete)) ++count;
    }
    return count;
}

// Matches a root tween by its target or its link. The transform kinds use the game object as
// target, so that is the object to pass. A sequence is matched by its own target and link, not by
// those of its children.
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
