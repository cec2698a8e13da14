/*
 * Works out an image's colour afresh each frame from the director's time and the clip list, so a
 * jump in time needs no history. OnGraphStart sets the transparent starting colour and reads the
 * input count, without which ProcessFrame does nothing. CreateTrackMixer refuses a track with a
 * wrong binding or a clip of another kind.
 */
#include "foundation/timeline/fader_track.h"

namespace Nu::Timeline {

engine::ui::Image* BoundImage(const engine::timeline::PlayableDirector& director, const std::string& track,
                              std::string& error) {
    engine::Object* bound = director.GetBinding(track);
    if (bound == nullptr) {
        error = "no binding (it must be a UI image)";
        return nullptr;
    }
    if (auto* image = dynamic_cast<engine::ui::Image*>(bound)) return image;
    if (auto* object = dynamic_cast<engine::GameObject*>(bound)) {
        // An object without an Image falls through to the error below.
        if (auto* image = object->GetComponent<engine::ui::Image>()) return image;
    }
    error = "the binding is not a UI image";
    return nullptr;
}

void FaderPlayableMixer::Initialize(engine::ui::Image* faderImage,
                                    const std::vector<engine::timeline::TimelineClip>* clips,
                                    engine::timeline::PlayableDirector* director) {
    _faderImage = engine::Ref<engine::ui::Image>(faderImage);
    _clips = clips;
    _playableDirector = engine::Ref<engine::timeline::PlayableDirector>(director);
}

void FaderPlayableMixer::OnGraphStart(engine::timeline::Playable& playable) {
    _inputCount = playable.inputCount;
    if (_inputCount > 0 && _clips != nullptr && !_clips->empty()) {
        if (const auto* first = dynamic_cast<const FaderPlayableAsset*>(_clips->front().asset.get())) {
            // Takes the first clip's colour with zero alpha, so the image is transparent until
            // that clip.
            _color = first->color();
            _color.a = 0.0f;
        }
    }
    _initialColor = _color;
    if (engine::ui::Image* image = _faderImage.Get()) image->SetColor(_color);
}

void FaderPlayableMixer::ProcessFrame(engine::timeline::Playable&, const engine::timeline::FrameData&,
                                      engine::Object*) {
    engine::ui::Image* image = _faderImage.Get();
    engine::timeline::PlayableDirector* director = _playableDirector.Get();
    if (_inputCount == 0 || image == nullptr || director == nullptr || _clips == nullptr) return;
    engine::Color c = _initialColor;
    const double t = director->time();
    for (const engine::timeline::TimelineClip& clip : *_clips) {
        const auto* fade = dynamic_cast<const FaderPlayableAsset*>(clip.asset.get());
        if (fade == nullptr) continue;
        const engine::Color clipColor = fade->color();
        // Colour is taken before the time test, so between two clips the image has the later
        // clip's colour with the alpha the earlier one ended on. The clip colour's own alpha is
        // not used.
        c.r = clipColor.r;
        c.g = clipColor.g;
        c.b = clipColor.b;
        const bool out = fade->fadeType() == FaderPlayableAsset::FadeType::FadeOut;
        if (clip.start <= t && t <= clip.end) {
            // A clip of no length shows its end state from its start.
            const double duration = clip.duration();
            const float f = duration > 0.0 ? static_cast<float>((t - clip.start) / duration) : 1.0f;
            // For a clip from 2 to 4 at time 2.5, f is 0.25: a fade out gives alpha 0.25, a fade
            // in 0.75.
            c.a = out ? f : 1.0f - f;
            break;
        }
        if (t > clip.end) {
            // A finished clip leaves its end alpha, which a later clip may replace.
            c.a = out ? 1.0f : 0.0f;
            continue;
        }
        // A clip not yet started ends the search, which relies on the list being in start order.
        break;
    }
    // The image is touched only on a change, so a colour set elsewhere stays until the computed
    // one moves.
    if (c != _color) {
        _color = c;
        image->SetColor(c);
    }
}

std::unique_ptr<engine::timeline::PlayableBehaviour> FaderTrack::CreateTrackMixer(
    engine::timeline::PlayableDirector& director, engine::GameObject&, int, std::string& error) const {
    engine::ui::Image* image = BoundImage(director, name(), error);
    if (image == nullptr) return nullptr;
    for (const engine::timeline::TimelineClip& clip : clips()) {
        if (dynamic_cast<const FaderPlayableAsset*>(clip.asset.get()) == nullptr) {
            error = "a clip of kind '" + clip.asset->typeName() + "' is no fade clip";
            return nullptr;
        }
    }
    auto mixer = std::make_unique<FaderPlayableMixer>();
    mixer->Initialize(image, &clips(), &director);
    return mixer;
}

}  // namespace Nu::Timeline
