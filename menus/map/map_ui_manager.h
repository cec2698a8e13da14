// MapUIManager: the stage map screen's manager. Its load operation is the
// screen's entry: an episode's opening cut-scene, when one is due, plays
// instead of the map (the map follows when the cut-scene completes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"

class MapUIManager : public engine::Component {
public:
    // duration: the fade time; without an episode id the episode booted last is shown.
    static void LoadScene(float duration, const std::optional<std::string>& episodeId);

    static const std::vector<GameScenes>& AdditiveUIViewScenes();
    // The episode to show ("episode1" at start).
    static const std::string& bootEpisodeId() { return _BootEpisodeId; }
    static void ResetBootEpisodeId() { _BootEpisodeId = "episode1"; }

private:
    static inline std::string _BootEpisodeId = "episode1";
};
