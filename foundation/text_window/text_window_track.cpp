/*
 * Runs a two-state machine per track: one state looks for a clip under the play head and shows its
 * balloon, the other waits for that clip to end and the balloon to close. ProcessFrame moves
 * between them, at most one step per call, and pauses the director as the clip's pause type asks.
 * The way back from a pause is a subscription made in OnGraphStart, which resumes the director on
 * the balloon's completion. CreateTrackMixer has to find the bound component, or the mixer stays
 * idle.
 */
#include "foundation/text_window/text_window_track.h"

#include "engine/core/log.h"

namespace TextWindow {

void TextWindowPlayableMixer::Initialize(const std::vector<engine::timeline::TimelineClip>* clips,
                                         TextWindowControllerForTimeline* component,
                                         engine::timeline::PlayableDirector* director) {
    // Only the pointer is kept, so the track's clip list must outlive the mixer.
    _clips = clips;
    _component = engine::Ref<TextWindowControllerForTimeline>(component);
    _director = engine::Ref<engine::timeline::PlayableDirector>(director);
}

void TextWindowPlayableMixer::OnGraphStart(engine::timeline::Playable&) {
    _inputCount = -1;
    // Drops an earlier subscription, so a restarted graph does not listen twice.
    _onCompleteDisposer.Dispose();
    TextWindowControllerForTimeline* component = _component.Get();
    if (component == nullptr) return;
    _onCompleteDisposer = component->onComplete().Subscribe([this](engine::rx::Unit) {
        engine::timeline::PlayableDirector* director = _director.Get();
        if (director != nullptr && director->state() == engine::timeline::PlayState::Paused) director->Resume();
    });
}

void TextWindowPlayableMixer::OnPlayableDestroy(engine::timeline::Playable&) { _onCompleteDisposer.Dispose(); }

void TextWindowPlayableMixer::ProcessFrame(engine::timeline::Playable& playable, const engine::timeline::FrameData&,
                                           engine::Object*) {
    // -1 means not read yet; the count is taken on the first frame after a start.
    if (_inputCount < 0) _inputCount = playable.inputCount;
    if (_inputCount == 0) return;
    TextWindowControllerForTimeline* component = _component.Get();
    engine::timeline::PlayableDirector* director = _director.Get();
    if (component == nullptr || director == nullptr || _clips == nullptr) return;
    const double t = director->time();
    using PauseType = TextWindowPlayableAsset::PauseType;
    if (_state == State::CheckClipEnter) {
        const std::size_t n = std::min(_clips->size(), static_cast<std::size_t>(_inputCount));
        for (std::size_t i = 0; i < n; ++i) {
            const engine::timeline::TimelineClip& clip = (*_clips)[i];
            const auto* asset = dynamic_cast<const TextWindowPlayableAsset*>(clip.asset.get());
            if (asset == nullptr || t < clip.start || t > clip.end) continue;
            _playingClip = &clip;
            _pauseType = asset->_pauseType;
            // Only None asks for a manual close, matched by the Close call below.
            component->Show(asset->_data, _pauseType == PauseType::None);
            if (_pauseType == PauseType::Enter) director->Pause();
            _state = State::CheckClipExit;
            break;
        }
        return;
    }
    // A clip from 1 to 4 is held at 3.9 and goes on to the checks below at 4.0.
    if (_playingClip == nullptr || t < _playingClip->end) return;
    if (component->isBusy()) {
        if (_pauseType == PauseType::None) {
            // Close may be asked again on later frames, until the balloon is no longer busy.
            component->Close();
        } else if (_pauseType == PauseType::Exit && director->state() == engine::timeline::PlayState::Playing) {
            // Reached only while playing, so a director already paused is not paused again.
            director->Pause();
        }
        return;
    }
    _playingClip = nullptr;
    _state = State::CheckClipEnter;
}

std::unique_ptr<engine::timeline::PlayableBehaviour> TextWindowTrack::CreateTrackMixer(
    engine::timeline::PlayableDirector& director, engine::GameObject&, int, std::string&) const {
    auto mixer = std::make_unique<TextWindowPlayableMixer>();
    engine::Object* bound = director.GetBinding(name());
    auto* component = dynamic_cast<TextWindowControllerForTimeline*>(bound);
    if (component == nullptr) {
        if (auto* object = dynamic_cast<engine::GameObject*>(bound)) {
            component = object->GetComponent<TextWindowControllerForTimeline>();
        }
    }
    if (component != nullptr) {
        mixer->Initialize(&clips(), component, &director);
    } else {
        // The mixer is still returned, without error text, and its empty component makes
        // ProcessFrame return early.
        engine::Log::Dev("TextWindowTrack '" + name() +
                         "': not bound to a TextWindowControllerForTimeline; its "
                         "balloons do not show");
    }
    return mixer;
}

}  // namespace TextWindow
