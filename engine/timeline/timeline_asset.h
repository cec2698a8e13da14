// A timeline: tracks of clips over a play range, read from a JSON asset
//
//   { "duration": 12.0,
//     "tracks": [ { "name": "Fader", "type": "Nu.Timeline.FaderTrack",
//                   "clips": [ { "start": 0, "end": 1,
//                                "asset": { "type": "Nu.Timeline.BlackFaderPlayableAsset", "_type": 0 } } ] } ] }
//
// Track and clip-asset kinds are registered by type name (TimelineRegistry); a
// file naming an unknown kind is rejected with the name. The asset owns its
// tracks, a track owns its clips, a clip owns its asset.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/serialization.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace engine::timeline {

class PlayableDirector;

// A playable node of the graph: a track's mixer sees its clip inputs' count.
struct Playable {
    int inputCount = 0;
};

// The time of one evaluation.
struct FrameData {
    double time = 0.0;
    float deltaTime = 0.0f;
};

// Per-playable behaviour: mixers override these three.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable&) {}
    virtual void OnPlayableDestroy(Playable&) {}
    // playerData: the object bound to the track (null when none).
    virtual void ProcessFrame(Playable&, const FrameData&, Object* /*playerData*/) {}
};

// The data of one clip. A kind reads its own fields from the clip's "asset".
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    const std::string& typeName() const { return _typeName; }
    virtual void Serialize(Archive&) {}
    // Called when the graph is built (a preset may force its fields here).
    virtual void OnCreatePlayable() {}

private:
    friend class TimelineAsset;
    std::string _typeName;
};

struct TimelineClip {
    double start = 0.0;
    double end = 0.0;
    std::unique_ptr<PlayableAsset> asset;
    double duration() const { return end - start; }
};

class TrackAsset {
public:
    virtual ~TrackAsset() = default;
    const std::string& name() const { return _name; }
    const std::string& typeName() const { return _typeName; }
    const std::vector<TimelineClip>& clips() const { return _clips; }

    // Builds the mixer for `inputCount` clip inputs. `owner` carries the
    // director, whose binding for this track the mixer may need. Null with
    // `error` set when the track cannot play (a missing or wrong binding).
    virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director, GameObject& owner,
                                                                int inputCount, std::string& error) const = 0;

private:
    friend class TimelineAsset;
    std::string _name;
    std::string _typeName;
    std::vector<TimelineClip> _clips;
};

class TimelineAsset {
public:
    double duration() const { return _duration; }
    const std::vector<std::unique_ptr<TrackAsset>>& tracks() const { return _tracks; }
    const std::string& name() const { return _name; }

    // Resources::Load<TimelineAsset> reads through this.
    bool ReadAsset(const Json& j, SerializationContext& ctx);

private:
    std::string _name;
    double _duration = 0.0;
    std::vector<std::unique_ptr<TrackAsset>> _tracks;
};

// Track and clip-asset kinds by type name.
class TimelineRegistry {
public:
    using TrackFactory = std::function<std::unique_ptr<TrackAsset>()>;
    using AssetFactory = std::function<std::unique_ptr<PlayableAsset>()>;

    template <class T>
    static void RegisterTrack(const std::string& name) {
        tracks()[name] = [] { return std::make_unique<T>(); };
    }
    template <class T>
    static void RegisterAsset(const std::string& name) {
        assets()[name] = [] { return std::make_unique<T>(); };
    }
    static std::unique_ptr<TrackAsset> CreateTrack(const std::string& name);
    static std::unique_ptr<PlayableAsset> CreateAsset(const std::string& name);

private:
    static std::map<std::string, TrackFactory>& tracks();
    static std::map<std::string, AssetFactory>& assets();
};

}  // namespace engine::timeline
