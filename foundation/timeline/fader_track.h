// Nu.Timeline fader: a track bound to a full-screen UI image whose fade clips
// drive the image's colour and opacity (fade in from a colour, fade out to one,
// black and white presets). All work happens in the mixer, which reads the
// clip assets directly.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/graphic.h"

namespace Nu::Timeline {

class FaderPlayableAsset : public engine::timeline::PlayableAsset {
public:
    enum class FadeType { FadeIn = 0, FadeOut = 1 };

    engine::Color color() const { return _color; }
    void SetColor(engine::Color c) { _color = c; }
    FadeType fadeType() const { return _type; }
    void SetFadeType(FadeType t) { _type = t; }

    void Serialize(engine::Archive& ar) override {
        ar("_color", _color);
        ar("_type", _type);
    }

protected:
    engine::Color _color = engine::Color::black();
    FadeType _type = FadeType::FadeIn;
};

// Forces opaque black each time its playable is created.
class BlackFaderPlayableAsset : public FaderPlayableAsset {
public:
    void OnCreatePlayable() override { _color = engine::Color::black(); }
};

// Forces opaque white each time its playable is created.
class WhiteFaderPlayableAsset : public FaderPlayableAsset {
public:
    void OnCreatePlayable() override { _color = engine::Color::white(); }
};

class FaderPlayableMixer : public engine::timeline::PlayableBehaviour {
public:
    void Initialize(engine::ui::Image* faderImage, const std::vector<engine::timeline::TimelineClip>* clips,
                    engine::timeline::PlayableDirector* director);
    void OnGraphStart(engine::timeline::Playable& playable) override;
    void ProcessFrame(engine::timeline::Playable& playable, const engine::timeline::FrameData& info,
                      engine::Object* playerData) override;

    engine::Color color() const { return _color; }

private:
    int _inputCount = 0;
    engine::Ref<engine::timeline::PlayableDirector> _playableDirector;
    const std::vector<engine::timeline::TimelineClip>* _clips = nullptr;
    engine::Ref<engine::ui::Image> _faderImage;
    engine::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color _initialColor{0.0f, 0.0f, 0.0f, 0.0f};
};

class FaderTrack : public engine::timeline::TrackAsset {
public:
    // Fails (null with `error`) unless the track is bound to a UI image.
    std::unique_ptr<engine::timeline::PlayableBehaviour> CreateTrackMixer(engine::timeline::PlayableDirector& director,
                                                                          engine::GameObject& owner, int inputCount,
                                                                          std::string& error) const override;
};

// The UI image a track is bound to: the bound image itself, or the image of a
// bound object. Null with `error` set otherwise.
engine::ui::Image* BoundImage(const engine::timeline::PlayableDirector& director, const std::string& track,
                              std::string& error);

}  // namespace Nu::Timeline
