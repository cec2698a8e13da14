// How the stage's pickups, switches and rides reach the stage services. Each is
// null when there is no live stage manager (or it does not hold the service).
// The coin effect manager and the coin splasher are the stage manager's; until it
// holds them they are found in the loaded scenes.
#pragma once

class CoinEffectManager;
class GameEventDispatcher;
class KaneeSplasher;
class StageCommonEffectPool;
namespace engine {
class GameObject;
}

namespace StageObjectServices {

GameEventDispatcher* gameEvent();
CoinEffectManager* coinEffectManager();
KaneeSplasher* kaneeSplasher();
StageCommonEffectPool* effectPool();
engine::GameObject* playerObject();

}  // namespace StageObjectServices
