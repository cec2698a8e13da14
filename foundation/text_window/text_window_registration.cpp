/*
 * Makes the balloon's classes known to the engine under text names. Components go into the
 * registry handed in, while the track and its clip asset go through static calls on
 * TimelineRegistry.
 */
#include "foundation/text_window/text_window_registration.h"

#include "engine/core/component_registry.h"
#include "foundation/text_window/text_controller.h"
#include "foundation/text_window/text_window_controller.h"
#include "foundation/text_window/text_window_controller_for_timeline.h"
#include "foundation/text_window/text_window_shape_controller.h"
#include "foundation/text_window/text_window_track.h"

void RegisterTextWindowComponents(engine::ComponentRegistry& registry) {
    using engine::timeline::TimelineRegistry;
    // Each name joins namespace and class with a dot; it is plain text here, so renaming a class
    // does not change it.
    registry.Register<TextWindow::TextController>("TextWindow.TextController");
    registry.Register<TextWindow::TextWindowShapeController>("TextWindow.TextWindowShapeController");
    registry.Register<TextWindow::TextWindowNextPageAnmController>("TextWindow.TextWindowNextPageAnmController");
    registry.Register<TextWindow::TextWindowController>("TextWindow.TextWindowController");
    registry.Register<TextWindow::TextWindowControllerForTimeline>("TextWindow.TextWindowControllerForTimeline");
    TimelineRegistry::RegisterTrack<TextWindow::TextWindowTrack>("TextWindow.TextWindowTrack");
    TimelineRegistry::RegisterAsset<TextWindow::TextWindowPlayableAsset>("TextWindow.TextWindowPlayableAsset");
}
