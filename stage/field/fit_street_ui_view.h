// The endless-run part of the HUD: distance, quota, speed gauge and the speed-up
// announcement.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {
class Archive;
}

class FitStreetUIView : public engine::Component {
public:
    static constexpr const char* kSpeedUpState = "On";
    static constexpr const char* kTrigger10kmh = "SpeedType_10kmh";
    static constexpr const char* kTrigger100kmh = "SpeedType_100kmh";
    static constexpr const char* kTriggerOn = "On";

    // The distance with the fraction dropped, at least four digits: 12.7 is "0012".
    static std::string FormatDistance(float distance);
    // The trigger for a speed: two-digit speeds use the 10 km/h layout.
    static const char* SpeedTypeTrigger(int speed) { return speed < 100 ? kTrigger10kmh : kTrigger100kmh; }

    void SetCurDistance(float distance);
    void SetMokuhyouScore(int score);
    void SetSpdLevelT(float t);
    void ShowSpeedLevelUpAnm(int speed);

    void SetLabels(engine::ui::Text* curDistance, engine::ui::Text* mokuhyou, engine::ui::Text* speedUp);
    void SetSpeedGauge(engine::ui::Image* gauge) { _speedGauge = engine::Ref<engine::ui::Image>(gauge); }
    void SetSpeedUpAnimator(engine::Animator* a) { _speedUpAnm = engine::Ref<engine::Animator>(a); }

    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::ui::Text> _curDistanceText;
    engine::Ref<engine::ui::Text> _mokuhyouText;
    engine::Ref<engine::ui::Image> _speedGauge;
    engine::Ref<engine::Animator> _speedUpAnm;
    engine::Ref<engine::ui::Text> _speedUpText;
};
