/*
 * Switches an image's sprite to that of the clip under the play head. Initialize takes the image's
 * current sprite as the starting value, ProcessFrame compares each frame's choice with the last
 * one, and only a difference reaches the image. The input count stays 0 until OnGraphStart, and
 * ProcessFrame does nothing before then.
 */
#include "foundation/timeline/sprite_setter_track.h"

#include "foundation/timeline/fader_track.h"

namespace Nu::Timeline {

void SpriteSetterPlayableMixer::Initialize(engine::ui::Image* image,
                                           const std::vector<engine::timeline::TimelineClip>* clips,
                                           engine::timeline::PlayableDirector* director) {
    _image = engine::Ref<engine::ui::Image>(image);
    _clips = clips;
    _playableDirector = engine::Ref<engine::timeline::PlayableDirector>(director);
    _curSprite = image != nullptr ? image->sprite() : std::string();
}

void SpriteSetterPlayableMixer::OnGraphStart(engine::timeline::Playable& playable) {
    _inputCount = playable.inputCount;
}

void SpriteSetterPlayableMixer::OnPlayableDestroy(engine::timeline::Playable&) {
    // With the image reference dropped, a later ProcessFrame returns at once; the sprite last set
    // stays on the image.
    _image.Reset();
    _curSprite.clear();
}

void SpriteSetterPlayableMixer::ProcessFrame(engine::timeline::Playable&, const engine::timeline::FrameData&,
                                             engine::Object*) {
    engine::ui::Image* image = _image.Get();
    engine::timeline::PlayableDirector* director = _playableDirector.Get();
    if (_inputCount == 0 || image == nullptr || director == nullptr || _clips == nullptr) return;
    std::string s = _curSprite;
    const double t = director->time();
    for (const engine::timeline::TimelineClip& clip : *_clips) {
        const auto* asset = dynamic_cast<const SpriteSetterPlayableAsset*>(clip.asset.get());
        // Both ends count as inside, and the first match wins: with clips 0 to 2 and 2 to 4, time
        // 2 takes the first.
        if (asset != nullptr && clip.start <= t && t <= clip.end) {
            s = asset->sprite();
            break;
        }
    }
    if (s != _curSprite) {
        _curSprite = s;
        image->SetSprite(s);
    }
}

std::unique_ptr<engine::timeline::PlayableBehaviour> SpriteSetterTrack::CreateTrackMixer(
    engine::timeline::PlayableDirector& director, engine::GameObject&, int, std::string& error) const {
    // Shares the fader's binding rule; on failure it has already filled `error`.
    engine::ui::Image* image = BoundImage(director, name(), error);
    if (image == nullptr) return nullptr;
    auto mixer = std::make_unique<SpriteSetterPlayableMixer>();
    mixer->Initialize(image, &clips(), &director);
    return mixer;
}

}  // namespace Nu::Timeline
