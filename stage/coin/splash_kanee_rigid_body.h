// A pooled physical coin thrown out by a splash, for show only: launched upward in
// a fan, drifting with the run when knocked away, halving its drift on each
// landing on the field and going back to its pool (with the coin effect) when its
// bounces are used up. The object carries a dynamic body, a collider and an
// OnFieldCollision relay.
#pragma once

#include <string>

#include "engine/math/vector.h"
#include "foundation/pool/poolable.h"
#include "stage/coin/coin_color_type.h"
#include "stage/coin/splash_kanee_rigid_body_param.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine

class SplashKaneeRigidBody : public PoolableBehaviour {
public:
    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    // multPlayerMoveSpdRatio: drift at the player's run speed.
    void Splash(engine::Vector3 splashPos, bool multPlayerMoveSpdRatio);
    // A landing on the field.
    void OnFieldCollision();

    int remainBounds() const { return _remainBounds; }
    engine::Vector3 addMove() const { return _addMove; }
    const SplashKaneeRigidBodyParam& param() const;
    // Reads the tuning asset unless it is read; the splasher calls it on the pool's
    // template so that the copies' first rents find it read.
    void LoadParam();

protected:
    void OnRent() override {}
    void OnReturn() override;

private:
    void BindLandingRelay();

    engine::Ref<engine::Rigidbody2D> _rigidBody2D;
    int _remainBounds = 0;
    engine::Vector3 _addMove;
    CoinColorType _coinColor = CoinColorType::Bronze;
    std::string _paramPath = SplashKaneeRigidBodyParam::ASSET_PATH;
    const SplashKaneeRigidBodyParam* _param = nullptr;
    bool _relayBound = false;
};
