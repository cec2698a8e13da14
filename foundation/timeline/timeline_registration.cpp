/*
 * Adds the engine's timeline components, then the fader and sprite tracks with their clip kinds.
 * Only the engine's part gets the registry handed in; the rest goes through static calls on
 * TimelineRegistry.
 */
#include "foundation/timeline/timeline_registration.h"

#include "engine/core/component_registry.h"
#include "engine/timeline/timeline_components_registry.h"
#include "foundation/timeline/fader_track.h"
#include "foundation/timeline/sprite_setter_track.h"

void RegisterTimelineComponents(engine::ComponentRegistry& registry) {
    using engine::timeline::TimelineRegistry;
    // The qualifier picks the engine's function; without it this one, of the same name, would be a
    // candidate too.
    engine::RegisterTimelineComponents(registry);
    TimelineRegistry::RegisterTrack<Nu::Timeline::FaderTrack>("Nu.Timeline.FaderTrack");
    TimelineRegistry::RegisterTrack<Nu::Timeline::SpriteSetterTrack>("Nu.Timeline.SpriteSetterTrack");
    TimelineRegistry::RegisterAsset<Nu::Timeline::FaderPlayableAsset>("Nu.Timeline.FaderPlayableAsset");
    TimelineRegistry::RegisterAsset<Nu::Timeline::BlackFaderPlayableAsset>("Nu.Timeline.BlackFaderPlayableAsset");
    TimelineRegistry::RegisterAsset<Nu::Timeline::WhiteFaderPlayableAsset>("Nu.Timeline.WhiteFaderPlayableAsset");
    TimelineRegistry::RegisterAsset<Nu::Timeline::SpriteSetterPlayableAsset>("Nu.Timeline.SpriteSetterPlayableAsset");
}
