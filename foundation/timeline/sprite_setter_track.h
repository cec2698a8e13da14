// Nu.Timeline sprite setter: a track bound to a UI image whose clips switch its
// sprite while they cover the play head. Outside every clip the image keeps
// the last sprite set.
#pragma once

#include <string>
#include <vector>

#include "engine/timeline/playable_director.h"
#include "engine/ui/graphic.h"

namespace Nu::Timeline {

// Holds one clip's sprite as a string, which the mixer compares and hands to the image unchanged.
class SpriteSetterPlayableAsset : public engine::timeline::PlayableAsset {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string s) { _sprite = std::move(s); }
    void Serialize(engine::Archive& ar) override { ar("_sprite", _sprite); }

private:
    std::string _sprite;
};

// Remembers the sprite it last chose, and reads clip assets straight from the track's list rather
// than from playable inputs.
class SpriteSetterPlayableMixer : public engine::timeline::PlayableBehaviour {
public:
    void Initialize(engine::ui::Image* image, const std::vector<engine::timeline::TimelineClip>* clips,
                    engine::timeline::PlayableDirector* director);
    void OnGraphStart(engine::timeline::Playable& playable) override;
    void OnPlayableDestroy(engine::timeline::Playable& playable) override;
    void ProcessFrame(engine::timeline::Playable& playable, const engine::timeline::FrameData& info,
                      engine::Object* playerData) override;

private:
    // Zero until the graph starts, which holds ProcessFrame back.
    int _inputCount = 0;
    // Points at the track's own list, so the track must outlive the mixer.
    const std::vector<engine::timeline::TimelineClip>* _clips = nullptr;
    engine::Ref<engine::ui::Image> _image;
    // Starts as the image's own sprite; while no clip covers the time it is the default choice, so
    // the image is left alone.
    std::string _curSprite;
    engine::Ref<engine::timeline::PlayableDirector> _playableDirector;
};

class SpriteSetterTrack : public engine::timeline::TrackAsset {
public:
    // Returns null with `error` set when BoundImage finds no image; clips of another kind are
    // accepted and skipped by the mixer.
    std::unique_ptr<engine::timeline::PlayableBehaviour> CreateTrackMixer(engine::timeline::PlayableDirector& director,
                                                                          engine::GameObject& owner, int inputCount,
                                                                          std::string& error) const override;
};

}  // namespace Nu::Timeline
