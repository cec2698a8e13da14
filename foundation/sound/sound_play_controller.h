// Plays the sounds listed on a scene object by index; animation and UI events call
// PlaySound / StopSound. A looping entry keeps its playing sound so that it can be
// stopped, and is not restarted while it plays.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

class SoundPlayController : public engine::Component {
public:
    struct Info {
        std::string soundSymbol;
        bool loop = false;
        bool followTransform = false;
        bool overrideTransformInfo = false;
        engine::Ref<engine::GameObject> audioSourceTransform;
        void Serialize(engine::Archive& ar);
    };

    void Serialize(engine::Archive& ar);
    void Start() override;

    void PlaySound(int idx);
    // Only for looping entries.
    void StopSound(int idx);

    std::vector<Info>& infos() { return _infos; }
    void SetDefaultAudioSourceTransform(engine::Transform* t);
    // True once the loop handles exist (some entry loops).
    bool hasLoopWork() const { return _loopSEWork.has_value(); }

private:
    engine::Transform* SourceOf(const Info& info) const;

    engine::Ref<engine::GameObject> _defaultAudioSourceTransform;
    std::vector<Info> _infos;
    std::optional<std::vector<engine::SoundHandle>> _loopSEWork;
};
