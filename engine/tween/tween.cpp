/*
 * Implements tweens, sequences and the handles that refer to them. A handle finds its tween
 * through a process-wide slot table and does nothing when the tween is gone. Step advances a tween
 * by a time difference, while a sequence places its children with DriveNested; both begin the
 * tween, render it and finish it. User callbacks may kill or change the tween that is running, so
 * _finished is checked again after they return. Finish is the single way a tween ends, and a
 * sequence must be composed before it starts or is nested.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Process-wide slot table behind TweenHandle: a slot is reused with a new
// generation, so a stale handle never reaches a newer tween.
struct Slot {
    Tween* tween = nullptr;
    std::uint32_t generation = 1;
};
// The vector may reallocate when a tween is constructed, so do not hold a reference to a slot
// across that.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

}  // namespace

// ---------------------------------------------------------------- TweenHandle

Tween* TweenHandle::Get() const {
    // Live slots skip generation 0, so it can stand for an empty handle.
    if (_generation == 0) return nullptr;
    auto& slots = Slots();
    if (_index >= slots.size()) return nullptr;
    const Slot& s = slots[_index];
    return s.generation == _generation ? s.tween : nullptr;
}

bool TweenHandle::isActive() const {
    Tween* t = Get();
    return t != nullptr && t->isActive();
}

// A nested tween follows its parent, up to the outermost sequence. Its own pause flag is not
// consulted, just as DriveNested ignores it.
bool TweenHandle::isPlaying() const {
    Tween* t = Get();
    if (t == nullptr || !t->isActive()) return false;
    if (t->_parent != nullptr) return TweenHandle(t->_parent->handle()).isPlaying();
    return !t->_paused;
}

float TweenHandle::duration() const {
    Tween* t = Get();
    return t ? t->duration() : 0.0f;
}

float TweenHandle::elapsed() const {
    Tween* t = Get();
    return t ? t->elapsed() : 0.0f;
}

float TweenHandle::timeScale() const {
    Tween* t = Get();
    return t ? t->timeScale() : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Get(); t && ease != Ease::Unset) t->_ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Has no effect once the tween has begun. Set the delay before adding the tween to a sequence,
    // because Insert reads it once to place the entry.
    if (Tween* t = Get(); t && !t->_begun) t->_delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tween* t = Get()) t->_unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetTimeScale(float scale) {
    // Negative and NaN scales fail the comparison and become 0, which holds the tween's time
    // still.
    if (Tween* t = Get()) t->_timeScale = scale > 0.0f ? scale : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (Tween* t = Get()) t->_target = target ? target->handle() : Handle{};
    return *this;
}

TweenHandle& TweenHandle::SetLink(const GameObject* object, LinkBehaviour behaviour) {
    if (Tween* t = Get()) {
        t->_link = object ? object->handle() : Handle{};
        t->_killOnDisable = object != nullptr && behaviour == LinkBehaviour::KillOnDisable;
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (Tween* t = Get()) t->_onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Tween* t = Get()) t->_onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (Tween* t = Get()) t->_onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (Tween* t = Get()) t->_paused = true;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (Tween* t = Get()) t->_paused = false;
    return *this;
}

bool TweenHandle::Kill(bool complete) {
    Tween* t = Get();
    return t != nullptr && t->KillImpl(complete);
}

// ---------------------------------------------------------------- SequenceHandle

Sequence* SequenceHandle::GetSequence() const { return dynamic_cast<Sequence*>(Get()); }

bool SequenceHandle::Append(TweenHandle tween) {
    Sequence* s = GetSequence();
    if (s == nullptr) {
        Log::Dev("Sequence::Append: stale sequence handle");
        return false;
    }
    return s->Append(tween.Get());
}

bool SequenceHandle::Join(TweenHandle tween) {
    Sequence* s = GetSequence();
    if (s == nullptr) {
        Log::Dev("Sequence::Join: stale sequence handle");
        return false;
    }
    return s->Join(tween.Get());
}

bool SequenceHandle::Insert(float atSeconds, TweenHandle tween) {
    Sequence* s = GetSequence();
    if (s == nullptr) {
        Log::Dev("Sequence::Insert: stale sequence handle");
        return false;
    }
    return s->Insert(atSeconds, tween.Get());
}

bool SequenceHandle::AppendInterval(float seconds) {
    Sequence* s = GetSequence();
    return s != nullptr && s->AppendInterval(seconds);
}

bool SequenceHandle::AppendCallback(std::function<void()> fn) {
    Sequence* s = GetSequence();
    // Placed at the current end, after entries already added for that same time.
    return s != nullptr && s->InsertCallback(s->duration(), std::move(fn));
}

bool SequenceHandle::InsertCallback(float atSeconds, std::function<void()> fn) {
    Sequence* s = GetSequence();
    return s != nullptr && s->InsertCallback(atSeconds, std::move(fn));
}

// ---------------------------------------------------------------- Tween

Tween::Tween(TweenManager& manager, float duration)
    : _manager(&manager), _duration(duration > 0.0f ? duration : 0.0f) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    // A freed slot already carries a new generation from the destructor, so it can be handed out
    // as it is.
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].tween = this;
    _handle._index = index;
    _handle._generation = slots[index].generation;
}

Tween::~Tween() {
    auto& slot = Slots()[_handle._index];
    slot.tween = nullptr;
    // Raising the generation cuts off the remaining handles to this tween. On wrap-around
    // 4294967295 goes to 1, because 0 is kept for empty handles.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(_handle._index);
}

// An unset target or link does not count as dead. A linked object ends the tween as soon as its
// destruction is pending, and also when inactive if _killOnDisable is set.
bool Tween::TargetAlive() const {
    if (_target && HandleTable::Resolve(_target) == nullptr) return false;
    if (_link) {
        auto* o = dynamic_cast<GameObject*>(HandleTable::Resolve(_link));
        if (o == nullptr || o->destroyPending()) return false;
        if (_killOnDisable && !o->activeInHierarchy()) return false;
    }
    return true;
}

void Tween::BeginNow() {
    // Set before any callback, so that a completing Kill from _onStart does not begin the tween a
    // second time.
    _begun = true;
    Begin();
    if (_onStart) {
        // Called through a copy, because the callback may replace _onStart through a handle while
        // it runs.
        auto fn = _onStart;
        fn();
    }
}

void Tween::Render(float time) {
    float d = duration();
    // Covers zero durations before the division, and lands on exactly 1 at the end. Otherwise,
    // with d = 2 and time = 0.5, EaseValue gets 0.25.
    if (d <= 0.0f || time >= d) {
        Apply(1.0f, true);
    } else {
        Apply(EaseValue(_ease, time / d), false);
    }
}

void Tween::Step(float dt) {
    if (_finished) return;
    // Checked before the pause, so a paused tween still ends when its target goes away.
    if (!TargetAlive()) {
        Finish(false);
        return;
    }
    if (_paused) return;
    // The scale applies to the delay as well as to the run.
    double step = static_cast<double>(dt) * _timeScale;
    if (!_begun) {
        _delayElapsed += step;
        if (_delayElapsed < _delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5 and two steps of 0.3, the tween
        // begins with 0.1 already elapsed.
        step = _delayElapsed - _delay;
        BeginNow();
        if (_finished) return;
    }
    double d = duration();
    // Accumulated in double so that n frames of 1/n seconds reach the end.
    _elapsedExact = std::min(_elapsedExact + step, d);
    _elapsed = static_cast<float>(_elapsedExact);
    Render(_elapsed);
    if (_onUpdate) {
        auto fn = _onUpdate;
        fn();
    }
    if (_finished) return;
    // With a duration of 0 this holds at once, so the tween begins, renders its end and completes
    // in one step.
    if (_elapsedExact >= d) Finish(true);
}

// Takes the time since the entry's start as an absolute value, not a difference. The child's own
// pause and time scale play no part, and its delay is already included in the entry's position.
void Tween::DriveNested(float t) {
    if (_finished) return;
    if (!TargetAlive()) {
        Finish(false);
        return;
    }
    if (!_begun) {
        BeginNow();
        if (_finished) return;
    }
    float d = duration();
    _elapsed = std::min(t, d);
    _elapsedExact = _elapsed;
    Render(_elapsed);
    if (_onUpdate) {
        auto fn = _onUpdate;
        fn();
    }
    if (_finished) return;
    if (t >= d) Finish(true);
}

void Tween::Finish(bool completed) {
    if (_finished) return;
    // Set before OnKilled and _onComplete run, so a Kill from inside them returns early and
    // completion is reported at most once.
    _finished = true;
    _completed = completed;
    OnKilled();
    if (completed && _onComplete) {
        // Moved out so that the callback and what it captured are released after its one run.
        auto fn = std::move(_onComplete);
        _onComplete = nullptr;
        fn();
    }
}

bool Tween::KillImpl(bool complete) {
    if (_finished) return false;
    if (_parent != nullptr) {
        Log::Dev("Tween::Kill: the tween belongs to a sequence; kill the sequence");
        return false;
    }
    if (!complete) {
        Finish(false);
        return true;
    }
    // Completing a tween that has not begun skips the remaining delay but still captures the start
    // and calls _onStart.
    if (!_begun) {
        BeginNow();
        if (_finished) return true;
    }
    _elapsed = duration();
    _elapsedExact = _elapsed;
    Render(_elapsed);
    if (_onUpdate) {
        auto fn = _onUpdate;
        fn();
    }
    // Does nothing if _onUpdate has already ended the tween.
    Finish(true);
    return true;
}

// ---------------------------------------------------------------- Sequence

Sequence::Sequence(TweenManager& manager) : Tween(manager, 0.0f) { _ease = Ease::Linear; }

Sequence::~Sequence() = default;

// The contents are fixed once the sequence is nested, because the parent worked out its own length
// from this one's duration.
bool Sequence::CanCompose(const char* what) const {
    if (_finished || _begun) {
        Log::Dev(std::string("Sequence::") + what + ": the sequence has already started");
        return false;
    }
    if (_parent != nullptr) {
        Log::Dev(std::string("Sequence::") + what + ": the sequence is nested; compose it before adding it");
        return false;
    }
    return true;
}

bool Sequence::Contains(const Tween* t) const {
    for (const Entry& e : _entries) {
        if (e.tween == t) return true;
    }
    return false;
}

bool Sequence::Insert(float at, Tween* child) {
    if (!CanCompose("Insert")) return false;
    if (child == nullptr || !child->isActive()) {
        Log::Dev("Sequence::Insert: the tween is stale or finished");
        return false;
    }
    if (child == this || child->_begun || child->_parent != nullptr || &child->manager() != _manager) {
        Log::Dev("Sequence::Insert: the tween is already started, nested, or of another world");
        return false;
    }
    for (const Tween* p = this; p != nullptr; p = p->_parent) {
        if (p == child) {
            Log::Dev("Sequence::Insert: a sequence cannot contain itself");
            return false;
        }
    }
    if (at < 0.0f) at = 0.0f;
    child->_parent = this;
    // The delay becomes part of the position: at 1 with a delay of 0.5 and a duration of 2, the
    // child starts at 1.5 and the sequence is at least 3.5 long.
    float start = at + child->_delay;
    Entry e{start, _nextOrder++, child, nullptr};
    // upper_bound places the entry after those with the same time, so ties run in the order they
    // were added.
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), e,
                                [](const Entry& a, const Entry& b) { return a.at < b.at; });
    _entries.insert(pos, std::move(e));
    _lastAppendAt = at;
    _length = std::max(_length, start + child->duration());
    return true;
}

bool Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!CanCompose("InsertCallback")) return false;
    if (!fn) {
        Log::Dev("Sequence::InsertCallback: empty callback");
        return false;
    }
    if (at < 0.0f) at = 0.0f;
    Entry e{at, _nextOrder++, nullptr, std::move(fn)};
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), e,
                                [](const Entry& a, const Entry& b) { return a.at < b.at; });
    _entries.insert(pos, std::move(e));
    // A callback beyond the current end makes the sequence longer, so that its time is reached.
    _length = std::max(_length, at);
    return true;
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanCompose("AppendInterval")) return false;
    // Only the length grows and no entry is added. Zero or negative intervals are accepted and
    // change nothing.
    if (seconds > 0.0f) _length += seconds;
    return true;
}

void Sequence::Render(float time) {
    // Entries run in timeline order, so a tween that starts where another ends
    // captures the other's end state.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // An entry's callback may have killed the sequence, and the entries after it must then not
        // run.
        if (_finished) return;
        Entry& e = _entries[i];
        // Entries are sorted by time, so none after this one is due. A long step runs all the
        // entries it passes in a single call.
        if (e.at > time) break;
        if (e.tween == nullptr) {
            if (!e.fired) {
                // Marked before the call, so later frames, or a Render from inside the callback,
                // do not run it again.
                e.fired = true;
                auto fn = e.callback;
                fn();
            }
        } else {
            // Children that have finished return at once, so calling them each frame is harmless.
            e.tween->DriveNested(time - e.at);
        }
    }
}

void Sequence::OnKilled() {
    for (Entry& e : _entries) {
        // Runs on completion as well as on a kill. Children still open end without their
        // _onComplete, and those already finished are left as they are.
        if (e.tween != nullptr) e.tween->Finish(false);
    }
}

}  // namespace engine
