// GuruGuruPole: a circling pole. Until the line is shot at it the attach point
// follows the player (the nearest of the attach markers); the shot freezes it,
// and the circling state then moves its height with Pom.
#pragma once

#include <string>
#include <vector>

#include "player/aim/guru_guru_pole_param.h"
#include "actions/hair_line/kenobashi_target_base.h"

class GuruGuruPole : public KenobashiTargetBase, public IGuruGuruPoleAimTarget {
public:
    GuruGuruPole() : KenobashiTargetBase(Type::GuruguruPole) {}

    void Serialize(engine::Archive& ar);
    // Also while the stage is paused.
    void Update() override;

    engine::Vector3 attachPos() const override { return _curAttachPos; }
    void OnStartKenobashi() override { _updateAttachPos = false; }
    void SetAttachPosY(float y) override { _curAttachPos.y = y; }
    float poleTopY() const override { return PositionOf(_poleTop).y; }
    float poleBottomY() const override { return PositionOf(_poleBottom).y; }
    IGuruGuruPoleAimTarget* guruGuruPole() override { return this; }
    engine::Vector3 lookAt() const override { return PositionOf(_camLookAt); }
    // Null when the tuning asset is missing.
    const GuruGuruPoleParam* param() const override { return _param; }
    void SetParam(const GuruGuruPoleParam* param) { _param = param; }
    bool updateAttachPos() const { return _updateAttachPos; }
    // The point on the circle at angleDeg about the vertical axis (0 = the pole's
    // forward side), at radius rotRadius around this object's position.
    void GetPolePosXZFromRotInfo(float& x, float& z, float angleDeg) const override;

protected:
    void OnStart() override;
    void OnRelocate() override;

private:
    std::string _paramPath = GuruGuruPoleParam::DEFAULT_PATH;
    const GuruGuruPoleParam* _param = nullptr;
    std::vector<engine::Ref<engine::GameObject>> _attachPosList;
    engine::Ref<engine::GameObject> _poleTop;
    engine::Ref<engine::GameObject> _poleBottom;
    engine::Ref<engine::GameObject> _camLookAt;
    bool _updateAttachPos = false;
    engine::Ref<engine::GameObject> _player;
    engine::Vector3 _curAttachPos;
};
