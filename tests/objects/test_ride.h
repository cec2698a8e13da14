// A ride that stands in for the real rides: judged by a success and a failure
// evaluator through RideFitJudge, it carries the rider along +x at `speed` (its
// object, with its player collision, travels under the rider's foot) and lets it
// off at its exit point on a cancel or a damage. With `overrideCam` it gives the
// camera its own follow point, `camOffset` above the ride's object.
#pragma once

#include <vector>

#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"
#include "actions/ride/ride_fit_evaluator.h"
#include "actions/ride/ride_fit_judge.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"

namespace objects_test {

class TestRide final : public engine::Component, public IRideFitTarget {
public:
    enum class State { Waiting, Riding, Left };

    void Serialize(engine::Archive& ar) {
        ar("_success", _success);
        ar("_failure", _failure);
        ar("_playerCol", _playerCol);
        ar("_score", _score);
    }
    void Start() override {
        RideFitJudge::Bind({_success.Get(), _failure.Get()}, [this](bool ok) { OnJudged(ok); }, disposables());
    }

    bool isFitAlready() const override { return _fitAlready; }
    void OnFit(IRideFitPlayerController* player) override {
        _player = player;
        RideFitJudge::TakeOver(*player);
        _foot = {transform().position().x, transform().position().y + 1.0f};
        state = State::Riding;
    }
    RideFitNextState UpdateInput(float, const PlayerInput*) override {
        return state == State::Riding ? RideFitNextState::RideFit : RideFitNextState::Normal;
    }
    RideFitNextState Move(float dt, bool& isLanding, FieldCollision::PlayerHitTestResult& hit) override {
        ++moves;
        _foot.x += speed * dt;
        const engine::Vector3 at = transform().position();
        transform().SetPosition({_foot.x, _foot.y - 1.0f, at.z});
        isLanding = true;
        hit = {};
        hit.newPos = _foot;
        return RideFitNextState::RideFit;
    }
    bool overrideSystemMove() const override { return true; }
    bool overrideCamFollowPosition() const override { return overrideCam; }
    engine::Vector3 camFollowPosition() const override {
        return overrideCam ? transform().position() + camOffset : engine::Vector3{};
    }
    void Cancel(RideFitCancelType) override { GetOff(false); }
    void OnDamage(bool down, const DamageEvent&) override {
        ++damages;
        lastDamageDown = down;
        GetOff(down);
    }
    engine::Vector2 footPos() const override { return _foot; }

    State state = State::Waiting;
    float speed = 6.0f;
    int moves = 0;
    int damages = 0;
    bool lastDamageDown = false;
    bool overrideCam = false;
    engine::Vector3 camOffset{0.0f, 2.0f, 0.0f};
    int failures = 0;

private:
    void OnJudged(bool ok) {
        if (!ok) {
            ++failures;
            return;
        }
        _fitAlready = true;
        RideFitJudge::TakeSuccessSteps(_playerCol.Get(), {_success.Get(), _failure.Get()});
        RideFitJudge::ReportFit(*this, nullptr, nullptr, _score);
    }
    void GetOff(bool down) {
        if (state != State::Riding || _player == nullptr) return;
        RideFitJudge::Release(*_player, _foot + engine::Vector2{1.0f, 0.0f}, down);
        state = State::Left;
    }

    engine::Ref<RideFitEvaluator> _success;
    engine::Ref<RideFitEvaluator> _failure;
    engine::Ref<engine::GameObject> _playerCol;
    int _score = 100;
    bool _fitAlready = false;
    IRideFitPlayerController* _player = nullptr;
    engine::Vector2 _foot;
};

}  // namespace objects_test
