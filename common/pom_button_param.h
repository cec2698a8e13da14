// PomButtonParam: the stats of the worn change button for one stage run (life,
// power, defence and the rates), built by the user status model and handed to
// the player when a stage starts. Immutable once built.
#pragma once

class PomButtonParam {
public:
    PomButtonParam() = default;
    PomButtonParam(int life, int power, int defence, float normalMoveSpdRate, float jumpMoveSpdRate, float happyRate,
                   float kaneeRate, float specialActionRate)
        : _life(life),
          _power(power),
          _defence(defence),
          _normalMoveSpdRate(normalMoveSpdRate),
          _jumpMoveSpdRate(jumpMoveSpdRate),
          _happyRate(happyRate),
          _kaneeRate(kaneeRate),
          _specialActionRate(specialActionRate) {}

    // Starting and maximum life in the stage.
    int life() const { return _life; }
    int power() const { return _power; }
    int defence() const { return _defence; }
    // Run speed rate.
    float normalMoveSpdRate() const { return _normalMoveSpdRate; }
    // Horizontal speed rate while jumping.
    float jumpMoveSpdRate() const { return _jumpMoveSpdRate; }
    // Multiplier of happy points.
    float happyRate() const { return _happyRate; }
    // Multiplier of coins.
    float kaneeRate() const { return _kaneeRate; }
    // The form's special-action distance.
    float specialActionRate() const { return _specialActionRate; }

private:
    int _life = 0;
    int _power = 0;
    int _defence = 0;
    float _normalMoveSpdRate = 1.0f;
    float _jumpMoveSpdRate = 1.0f;
    float _happyRate = 1.0f;
    float _kaneeRate = 1.0f;
    float _specialActionRate = 0.0f;
};
