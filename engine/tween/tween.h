// Tweens: objects that drive a value from its current state to an end state over
// time. They are owned by their World's TweenManager and reached through a
// generational TweenHandle, which turns inert once its tween has finished and
// been dropped.
//
// Life of a tween: created (waiting for its first step) -> delay -> started
// (start values captured, OnStart) -> steps (OnUpdate after each write) ->
// completed (end state written exactly, OnComplete) or killed (no OnComplete
// unless killed with complete = true). A tween tied to a target object is killed
// silently once the target has been destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Object;
class Sequence;
class Tween;
class TweenManager;

// What a link to a game object does besides killing on its destruction.
enum class LinkBehaviour {
    KillOnDestroy,  // the default of every target
    KillOnDisable,  // also killed (without completing) when the object is inactive
};

// Generational reference to a tween; every operation on a stale handle is inert
// (setters do nothing, queries answer false / 0).
class TweenHandle {
public:
    TweenHandle() = default;

    // True while the tween is neither completed nor killed.
    bool isActive() const;
    // Active and not paused (also while its delay runs).
    bool isPlaying() const;
    float duration() const;
    float elapsed() const;  // seconds played, delay excluded
    float timeScale() const;
    explicit operator bool() const { return isActive(); }
    bool operator==(const TweenHandle&) const = default;

    TweenHandle& SetEase(Ease ease);  // Unset keeps the current ease
    TweenHandle& SetDelay(float seconds);
    // Unscaled tweens advance with the unscaled frame time and ignore the time scale.
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& SetTimeScale(float scale);  // this tween's own speed factor (>= 0)
    // Killed silently when the target object is destroyed.
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& SetLink(const GameObject* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);  // after each write
    TweenHandle& OnComplete(std::function<void()> fn);

    TweenHandle& Pause();
    TweenHandle& Play();
    // Ends the tween. With complete, the end state is written and OnComplete runs
    // first. False when the handle is stale or the tween sits inside a sequence
    // (kill the sequence instead).
    bool Kill(bool complete = false);
    bool Complete() { return Kill(true); }

    Tween* Get() const;

private:
    friend class Tween;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0: null
};

// A sequence's handle: composes tweens on one timeline. Composition is only
// possible before the sequence's first step; a tween added must be fresh (not
// started, not in another sequence) and is then driven by the sequence alone.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenHandle h) : TweenHandle(h) {}

    bool Append(TweenHandle tween);              // starts at the current end
    bool Join(TweenHandle tween);                // starts with the last appended one
    bool Insert(float atSeconds, TweenHandle tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(float atSeconds, std::function<void()> fn);

    Sequence* GetSequence() const;
};

// Base of every tween kind.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    TweenHandle handle() const { return _handle; }
    TweenManager& manager() const { return *_manager; }

    bool isActive() const { return !_finished; }
    bool isStarted() const { return _begun; }
    bool isCompleted() const { return _completed; }
    bool isPaused() const { return _paused; }
    bool isNested() const { return _parent != nullptr; }
    virtual float duration() const { return _duration; }
    float delay() const { return _delay; }
    float elapsed() const { return _elapsed; }
    Ease ease() const { return _ease; }
    bool unscaled() const { return _unscaled; }
    float timeScale() const { return _timeScale; }

protected:
    Tween(TweenManager& manager, float duration);

    // Captures start values; called once, when the delay has run out.
    virtual void Begin() {}
    // Writes the state at `time` seconds into the tween (0..duration).
    virtual void Render(float time);
    // Leaf kinds: writes the state for the eased fraction k; atEnd writes the
    // exact end state.
    virtual void Apply(float k, bool atEnd) {
        (void)k;
        (void)atEnd;
    }
    virtual void OnKilled() {}
    // The object whose death kills this tween (kinds that drive a transform).
    void SetTargetHandle(Handle h) { _target = h; }

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    friend class TweenManager;
    friend class Sequence;

    bool TargetAlive() const;
    void BeginNow();
    // Root step by `dt` seconds of this tween's clock.
    void Step(float dt);
    // Driven by a sequence: the state at local time t.
    void DriveNested(float t);
    void Finish(bool completed);
    bool KillImpl(bool complete);

    TweenManager* _manager;
    TweenHandle _handle;
    Sequence* _parent = nullptr;
    float _duration = 0.0f;
    float _delay = 0.0f;
    double _delayElapsed = 0.0;
    double _elapsedExact = 0.0;
    float _elapsed = 0.0f;
    float _timeScale = 1.0f;
    Ease _ease = kDefaultEase;
    bool _unscaled = false;
    bool _paused = false;
    bool _begun = false;
    bool _finished = false;
    bool _completed = false;
    Handle _target;
    Handle _link;
    bool _killOnDisable = false;
    std::function<void()> _onStart, _onUpdate, _onComplete;
};

// A timeline of tweens and callbacks. Its own ease is always linear; each child
// keeps its own ease. A child's delay shifts it on the timeline.
class Sequence : public Tween {
public:
    explicit Sequence(TweenManager& manager);
    ~Sequence() override;

    float duration() const override { return _length; }
    int childCount() const { return static_cast<int>(_entries.size()); }

    bool Insert(float at, Tween* child);
    bool Append(Tween* child) { return Insert(_length, child); }
    bool Join(Tween* child) { return Insert(_lastAppendAt, child); }
    bool InsertCallback(float at, std::function<void()> fn);
    bool AppendInterval(float seconds);

protected:
    void Render(float time) override;
    void OnKilled() override;

private:
    friend class SequenceHandle;
    struct Entry {
        float at;
        std::uint64_t order;
        Tween* tween;  // null for a callback; owned by the manager
        std::function<void()> callback;
        bool fired = false;
    };
    bool CanCompose(const char* what) const;
    bool Contains(const Tween* t) const;

    std::vector<Entry> _entries;  // kept sorted by (at, order)
    std::uint64_t _nextOrder = 0;
    float _length = 0.0f;
    float _lastAppendAt = 0.0f;
};

}  // namespace engine
