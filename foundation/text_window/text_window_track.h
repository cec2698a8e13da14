// TextWindow.TextWindowTrack: a timeline track bound to a
// TextWindowControllerForTimeline whose clips each open a speech balloon. The
// clip's pause type decides how the timeline waits for the reader: Enter pauses
// it as the balloon opens, Exit at the clip's end while the balloon is still
// open, None shows one page and closes the balloon at the clip's end. A paused
// timeline resumes when the balloon closes.
#pragma once

#include <string>
#include <vector>

#include "engine/rx/subscription.h"
#include "engine/timeline/playable_director.h"
#include "foundation/text_window/text_window_controller_for_timeline.h"

namespace TextWindow {

class TextWindowPlayableAsset : public engine::timeline::PlayableAsset {
public:
    enum class PauseType { Enter = 0, Exit = 1, None = 2 };

    void Serialize(engine::Archive& ar) override {
        ar("_data", _data);
        ar("_pauseType", _pauseType);
    }

    TextWindowControllerForTimeline::Data _data;
    PauseType _pauseType = PauseType::Enter;
};

class TextWindowPlayableMixer : public engine::timeline::PlayableBehaviour {
public:
    enum class State { CheckClipEnter = 0, CheckClipExit = 1 };

    void Initialize(const std::vector<engine::timeline::TimelineClip>* clips,
                    TextWindowControllerForTimeline* component, engine::timeline::PlayableDirector* director);
    void OnGraphStart(engine::timeline::Playable& playable) override;
    void OnPlayableDestroy(engine::timeline::Playable& playable) override;
    void ProcessFrame(engine::timeline::Playable& playable, const engine::timeline::FrameData& info,
                      engine::Object* playerData) override;

    State state() const { return _state; }

private:
    const std::vector<engine::timeline::TimelineClip>* _clips = nullptr;
    engine::Ref<TextWindowControllerForTimeline> _component;
    engine::Ref<engine::timeline::PlayableDirector> _director;
    int _inputCount = -1;
    State _state = State::CheckClipEnter;
    engine::rx::Subscription _onCompleteDisposer;
    const engine::timeline::TimelineClip* _playingClip = nullptr;
    TextWindowPlayableAsset::PauseType _pauseType = TextWindowPlayableAsset::PauseType::Enter;
};

class TextWindowTrack : public engine::timeline::TrackAsset {
public:
    std::unique_ptr<engine::timeline::PlayableBehaviour> CreateTrackMixer(engine::timeline::PlayableDirector& director,
                                                                          engine::GameObject& owner, int inputCount,
                                                                          std::string& error) const override;
};

}  // namespace TextWindow
