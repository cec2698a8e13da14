// The tweens of one World. The manager is made on first use (or by Install),
// lives on a hidden object of the world's persistent scene and steps its tweens
// once per frame in FramePhase::Tweens: scaled tweens by the frame's scaled time,
// unscaled ones by the unscaled frame time. A tween made during a frame takes
// its first step in that frame's Tweens phase when made before it, else in the
// next frame's.
#pragma once

#include <functional>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;
class Transform;
class World;

class TweenManager {
public:
    explicit TweenManager(World& world);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // The world's manager, made and hooked into its frame on first use.
    static TweenManager& Of(World& world);
    static TweenManager& Install(World& world) { return Of(world); }
    // The manager of World::Current(); null when there is no world.
    static TweenManager* Current();

    World& world() const { return *_world; }

    // Generic values through a getter and a setter; the start value is read when
    // the tween starts (after its delay), so nothing is written before that.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                   float duration);
    TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                   float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Only the alpha moves; red, green and blue are read back at each write.
    TweenHandle ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration);

    // Transform kinds; each is tied to the transform's object.
    TweenHandle Move(Transform& t, Vector3 end, float duration);
    TweenHandle LocalMove(Transform& t, Vector3 end, float duration);
    TweenHandle LocalMoveX(Transform& t, float endX, float duration);
    TweenHandle LocalRotate(Transform& t, Vector3 endEulerDegrees, float duration);
    // Adds `degrees` about the world vertical axis to the rotation it starts from.
    TweenHandle RotateAroundWorldY(Transform& t, float degrees, float duration);
    TweenHandle ScaleX(Transform& t, float endX, float duration);
    // Jump of the world (Jump) or local (LocalJump) position: x and z follow the
    // eased fraction, y the eased end height plus `numJumps` arcs of height
    // `power` laid over the eased fraction; the end is written exactly.
    TweenHandle Jump(Transform& t, Vector3 end, float power, int numJumps, float duration);
    TweenHandle LocalJump(Transform& t, Vector3 end, float power, int numJumps, float duration);
    // Shakes the local rotation about its start: `vibrato` swings per second,
    // `randomness` in degrees (0..180) of deviation from alternating swings,
    // `fadeOut` shrinks the swings towards the end. The end state is the
    // unshaken rotation. Swings are drawn from world.random() when it starts.
    TweenHandle ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);
    // Moves through the points at constant speed along the polyline that starts
    // at the position held when the tween starts; linear ease by default.
    TweenHandle Path(Transform& t, std::span<const Vector3> points, float duration, bool local);

    // An empty sequence; it plays from the next step unless paused.
    SequenceHandle CreateSequence();

    // One frame: the hook body.
    void Update();
    // Steps every root tween by the given times, then drops finished ones.
    void Step(float scaledDt, float unscaledDt);

    // Tweens not yet completed or killed (nested ones included).
    int activeCount() const;
    // Kills (or completes) the root tweens; returns how many.
    int KillAll(bool complete = false);
    // The same for root tweens whose target or link is `target`.
    int KillTweensOf(const Object* target, bool complete = false);

    // Lists kept from dropped tweens for the kinds that hold one: taken empty
    // with room for at least `room` items, given back when the tween goes.
    std::vector<Vector3> TakePointList(std::size_t room);
    void GivePointList(std::vector<Vector3>&& list);
    std::vector<float> TakeLengthList(std::size_t room);
    void GiveLengthList(std::vector<float>&& list);

private:
    // Destroys a dropped tween and keeps its storage for the next one.
    struct Recycle {
        TweenManager* manager;
        void operator()(Tween* tween) const;
    };
    using Owned = std::unique_ptr<Tween, Recycle>;

    // Builds a tween in kept storage (or new storage when none is left) and owns it.
    template <class T, class... A>
    T* Make(A&&... args);
    void DropFinished();

    World* _world;
    int _hookId = 0;
    std::vector<Owned> _tweens;  // creation order
    std::vector<void*> _freeBlocks;  // storage of dropped tweens, all one size
    // DropFinished's buffers, kept between frames.
    std::vector<char> _dropScratch;
    std::vector<Owned> _keepScratch;
    std::vector<Owned> _goneScratch;
    // Path lists kept for reuse, with room for every list made so far.
    std::vector<std::vector<Vector3>> _pointLists;
    std::vector<std::vector<float>> _lengthLists;
    std::size_t _pointListsMade = 0;
    std::size_t _lengthListsMade = 0;
    bool _stepping = false;
};

}  // namespace engine
