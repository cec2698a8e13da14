/*
 * Turns the tuned curves into a shadow's opacity and soft edge. Both are read from a curve held
 * within its keys and clamped to 0 to 1, and the opacity is first scaled by the ratio of the
 * running stage's episode. That episode's entry is kept until the episode id changes or PostLoad
 * runs.
 */
#include "stage/shadow/marukage_param.h"

#include <algorithm>

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "foundation/nu/clamped_animation_curve.h"
#include "stage/manager/stage_manager.h"

namespace {

float ClampedEval(const engine::AnimationCurve& curve, float t) {
    // An empty curve gives 0, which as an opacity means an invisible shadow.
    if (curve.length() == 0) return 0.0f;
    return ClampedAnimationCurve(curve).Evaluate(t);
}

const std::string& RunningEpisode() {
    // Static, so that the returned reference outlives the call when no stage is running.
    static const std::string none;
    return StageManager::IsAlive() ? StageManager::Instance()->episodeSymbol() : none;
}

}  // namespace

void MarukageParam::EpisodeData::Serialize(engine::Archive& ar) {
    ar("episodeSymbol", episodeSymbol);
    ar("transparencyRatio", transparencyRatio);
}

void MarukageParam::Serialize(engine::Archive& ar) {
    ar("_softEdgeValueCurve", _softEdgeValueCurve);
    ar("_transparencyCurve", _transparencyCurve);
    ar("_dispOffThresholdTransparency", _dispOffThresholdTransparency);
    ar("_shadowColorRGB", _shadowColorRGB);
    ar("_groundOfsY", _groundOfsY);
    ar("_episodeDatas", _episodeDatas);
}

void MarukageParam::PostLoad() {
    // Needed after a change to _episodeDatas, as the cache is checked by episode id alone.
    _episodeDataInternal.reset();
    _cachedEpisode.clear();
}

bool MarukageParam::Validate(std::string& reason) const {
    for (const EpisodeData& e : _episodeDatas) {
        // Ratios above 1 pass, since the opacity is clamped afterwards.
        if (e.transparencyRatio < 0.0f) {
            reason = "transparencyRatio of '" + e.episodeSymbol + "' must not be negative";
            return false;
        }
    }
    return true;
}

const MarukageParam::EpisodeData& MarukageParam::episodeData() const {
    const std::string& episode = RunningEpisode();
    if (_episodeDataInternal && _cachedEpisode == episode) return *_episodeDataInternal;
    _cachedEpisode = episode;
    auto it = std::find_if(_episodeDatas.begin(), _episodeDatas.end(),
                           [&](const EpisodeData& e) { return e.episodeSymbol == episode; });
    // A copy is kept, so a change to the list cannot leave the cache dangling; of two entries with
    // the same id the first wins.
    _episodeDataInternal = it != _episodeDatas.end() ? *it : EpisodeData{};
    return *_episodeDataInternal;
}

float MarukageParam::GetTransparencyValue(float height) const {
    // A curve value of 0.5 with a ratio of 3 gives 1.5, which becomes 1.
    return std::clamp(ClampedEval(_transparencyCurve, height) * episodeData().transparencyRatio, 0.0f, 1.0f);
}

float MarukageParam::GetSoftEdgeValue(float scaleX, float scaleZ) const {
    return std::clamp(ClampedEval(_softEdgeValueCurve, std::max(scaleX, scaleZ)), 0.0f, 1.0f);
}
