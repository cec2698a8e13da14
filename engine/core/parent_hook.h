// A process-wide listener for hierarchy moves: called after a transform takes a
// new parent (its old and new siblings change order with it). A subsystem that
// caches something per tree (the UI's layout and drawing order) sets it; a later
// call replaces the listener, null removes it.
#pragma once

namespace engine {

class GameObject;

using ParentChangedHook = void (*)(GameObject& moved, GameObject* oldParent);

void SetParentChangedHook(ParentChangedHook hook);

}  // namespace engine
