// PlayableDirector: plays one timeline asset once, evaluating every track's
// mixer once per frame at the director's time (scaled seconds, a double).
// Play builds the graph (a mixer per track, given the track's binding) and
// starts it; the time stops at the asset's end, where the graph is destroyed
// and the stopped event fires. Pause keeps the graph and the time; Resume goes
// on. The director owns the graph; bindings are Refs set on the scene object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/timeline/timeline_asset.h"

namespace engine::timeline {

enum class PlayState { Stopped = 0, Playing = 1, Paused = 2 };

class PlayableDirector : public Component {
public:
    struct Binding {
        std::string _track;
        Ref<Object> _object;
        void Serialize(Archive& ar) {
            ar("_track", _track);
            ar("_object", _object);
        }
    };

    // Loads the asset (when not set yet), builds the graph and plays from 0.
    // False, with a development log line, when the asset is missing or a track
    // cannot be built; the director then stays stopped.
    bool Play();
    void Pause();
    void Resume();
    // Destroys the graph and fires the stopped event (nothing when stopped).
    void Stop();
    // Evaluates every mixer at the current time (no effect when stopped).
    void Evaluate();

    PlayState state() const { return _state; }
    double time() const { return _time; }
    // Moves the play head (scrubbing); the next evaluation uses it.
    void SetTime(double t) { _time = t; }
    double duration() const { return _asset != nullptr ? _asset->duration() : 0.0; }
    const TimelineAsset* playableAsset() const { return _asset; }
    void SetPlayableAsset(const TimelineAsset* asset) { _asset = asset; }
    const std::string& playableAssetPath() const { return _playableAsset; }

    // The object bound to a track by name (null when none or gone).
    Object* GetBinding(const std::string& trackName) const;
    void SetBinding(const std::string& trackName, Object* object);

    rx::Observable<rx::Unit> onStopped() const { return _onStopped.AsObservable(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Serialize(Archive& ar) {
        ar("_playableAsset", _playableAsset);
        ar("_playOnAwake", _playOnAwake);
        ar("_bindings", _bindings);
    }

private:
    struct Node {
        const TrackAsset* track = nullptr;
        Playable playable;
        std::unique_ptr<PlayableBehaviour> mixer;
    };
    void DestroyGraph();
    std::string assetName() const;

    std::string _playableAsset;
    bool _playOnAwake = false;
    std::vector<Binding> _bindings;

    const TimelineAsset* _asset = nullptr;
    std::vector<Node> _graph;
    std::vector<Node> _retired;
    PlayState _state = PlayState::Stopped;
    double _time = 0.0;
    rx::Subject<rx::Unit> _onStopped;
};

}  // namespace engine::timeline
