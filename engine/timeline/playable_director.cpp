/*
 * Steps a timeline through its states and runs one mixer per track. Play builds the graph, starts
 * it and evaluates time 0; Update then moves the time and evaluates until the end, where it calls
 * Stop. Mixers may call back into the director while they run, so DestroyGraph only moves the
 * nodes to a retired list, which the next Update empties.
 */
#include "engine/timeline/playable_director.h"

#include <cstdio>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::timeline {

namespace {

std::string Seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}

}  // namespace

std::string PlayableDirector::assetName() const {
    if (_asset != nullptr && !_asset->name().empty()) return _asset->name();
    return _playableAsset.empty() ? std::string("(none)") : _playableAsset;
}

// The first entry with the name wins; SetBinding changes that same entry, so it adds no second
// one.
Object* PlayableDirector::GetBinding(const std::string& trackName) const {
    for (const Binding& b : _bindings) {
        if (b._track == trackName) return b._object.Get();
    }
    return nullptr;
}

void PlayableDirector::SetBinding(const std::string& trackName, Object* object) {
    for (Binding& b : _bindings) {
        if (b._track == trackName) {
            b._object = Ref<Object>(object);
            return;
        }
    }
    _bindings.push_back({trackName, Ref<Object>(object)});
}

bool PlayableDirector::Play() {
    // A restart drops the old graph without firing the stopped event.
    if (_state != PlayState::Stopped) DestroyGraph();
    _state = PlayState::Stopped;
    // The result is kept, so later plays do not load it again; an asset set beforehand takes
    // precedence over the path.
    if (_asset == nullptr && !_playableAsset.empty()) _asset = Resources::Load<TimelineAsset>(_playableAsset);
    if (_asset == nullptr) {
        Log::Dev("PlayableDirector '" + gameObject().name() + "': no timeline asset '" + _playableAsset + "'");
        Trace::Write("timeline", "cannot play " + assetName() + ": no asset");
        return false;
    }
    // Built aside and moved in only when each track has its mixer, so a failure leaves the
    // director stopped with an empty graph.
    std::vector<Node> graph;
    for (const auto& track : _asset->tracks()) {
        Node node;
        node.track = track.get();
        node.playable.inputCount = static_cast<int>(track->clips().size());
        for (const TimelineClip& clip : track->clips()) clip.asset->OnCreatePlayable();
        std::string error;
        node.mixer = track->CreateTrackMixer(*this, gameObject(), node.playable.inputCount, error);
        if (node.mixer == nullptr) {
            Log::Dev("PlayableDirector '" + gameObject().name() + "': track '" + track->name() + "' of " + assetName() +
                     " cannot be built: " + error);
            Trace::Write("timeline", "cannot play " + assetName() + ": track " + track->name() + ": " + error);
            return false;
        }
        graph.push_back(std::move(node));
    }
    _graph = std::move(graph);
    _time = 0.0;
    _state = PlayState::Playing;
    Trace::Write("timeline", "play " + assetName());
    for (Node& n : _graph) n.mixer->OnGraphStart(n.playable);
    // Shows time 0 at once instead of waiting for the next Update.
    Evaluate();
    return true;
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) return;
    _state = PlayState::Paused;
    Trace::Write("timeline", "pause " + assetName() + " at " + Seconds(_time));
}

void PlayableDirector::Resume() {
    if (_state != PlayState::Paused) return;
    _state = PlayState::Playing;
    Trace::Write("timeline", "resume " + assetName() + " at " + Seconds(_time));
}

void PlayableDirector::Stop() {
    if (_state == PlayState::Stopped) return;
    DestroyGraph();
    _state = PlayState::Stopped;
    Trace::Write("timeline", "stopped " + assetName() + " at " + Seconds(_time));
    // Fired last, when the graph is gone and the state is Stopped, so a subscriber may call Play
    // again from here.
    _onStopped.OnNext(rx::Unit{});
}

void PlayableDirector::Evaluate() {
    if (_state == PlayState::Stopped) return;
    FrameData frame{_time, world().clock().deltaTime()};
    // A mixer may stop the director (and so destroy the graph) while it runs.
    for (std::size_t i = 0; i < _graph.size() && _state != PlayState::Stopped; ++i) {
        Node& n = _graph[i];
        if (n.mixer != nullptr) n.mixer->ProcessFrame(n.playable, frame, GetBinding(n.track->name()));
    }
}

void PlayableDirector::DestroyGraph() {
    // Taken out first, so _graph is already empty when the mixers get their destroy call.
    std::vector<Node> graph = std::move(_graph);
    _graph.clear();
    for (Node& n : graph) n.mixer->OnPlayableDestroy(n.playable);
    // Kept until the next frame: the director may be stopped from inside a mixer.
    for (Node& n : graph) _retired.push_back(std::move(n));
}

void PlayableDirector::Start() {
    if (_playOnAwake && _state == PlayState::Stopped) Play();
}

void PlayableDirector::Update() {
    // Comes before the state test, so that a stopped director frees its mixers too.
    _retired.clear();
    if (_state != PlayState::Playing) return;
    _time += static_cast<double>(world().clock().deltaTime());
    const double end = duration();
    if (_time >= end) {
        // The last evaluation is exactly at the end: with a duration of 2, a step to 2.01 is set
        // back to 2. If a mixer stops the director there, the Stop below does nothing and the
        // event fires once.
        _time = end;
        Evaluate();
        Stop();
        return;
    }
    Evaluate();
}

void PlayableDirector::OnDestroy() {
    // Mixers still get their destroy call, but no stopped event is fired.
    if (_state != PlayState::Stopped) DestroyGraph();
    _state = PlayState::Stopped;
}

}  // namespace engine::timeline
