// The boss's dizzy gauge: damage fills it, time drains it, three thresholds show
// growing dizziness effects, and a full gauge waits (neither draining nor taking
// damage) until the chance time restarts it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine

class EnemyBossChangeDownGaugeParam {
public:
    int _fullGaugeAmount = 0;
    float _decreaseAmount = 0.0f;
    int _gaugeAmountDizzyLv1 = 0;
    int _gaugeAmountDizzyLv2 = 0;
    int _gaugeAmountDizzyLv3 = 0;

    // 0..3.
    int CalcDizzyLevel(float amount) const;
    void Serialize(engine::Archive& ar);
};

class EnemyBossChangeDownGauge : public engine::Component {
public:
    void OnReceiveDamage(int damage);
    void Restart();
    // Full and the player can start the chance time (Normal, landed, no zone effect).
    bool chanceTimeAvailable() const;
    void AddGaugeAmount(float amount);
    void PlayDizzyEffect(int index);
    void StopAllDizzyEffect();
    float maxGaugeAmount() const;
    float gaugeAmount() const { return _gaugeAmount; }
    bool isFull() const { return _chanceTimeGaugeMax; }
    void SetParam(const EnemyBossChangeDownGaugeParam* param) { _param = param; }
    // The effect index playing now; -1 when none.
    int playingDizzyEffect() const { return _playingEffect; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    std::string _paramPath;
    const EnemyBossChangeDownGaugeParam* _param = nullptr;
    std::vector<engine::Ref<engine::ParticleSystem>> _dizzyEffects;
    float _gaugeAmount = 0.0f;
    bool _chanceTimeGaugeMax = false;
    int _playingEffect = -1;
};
