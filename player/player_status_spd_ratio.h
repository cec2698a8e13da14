// The player's status speed ratio: the product of the pond, abnormal-zone,
// tackle and floating factors (each 1 until set). The player copies it into its
// mover before every step.
#pragma once

class PlayerStatusSpdRatio {
public:
    void SetInPondSpdRatio(float v) { _inPondSpdRatio = v; }
    void SetInAbnormalZoneSpdRatio(float v) { _inAbnormalZoneSpdRatio = v; }
    void SetTackleSpdRatio(float v) { _tackleSpdRatio = v; }
    void SetFuwaFuwaSpdRatio(float v) { _fuwafuwaSpdRatio = v; }
    // pond x abnormal zone x tackle x floating, in that order.
    float spdRatio() const { return _inPondSpdRatio * _inAbnormalZoneSpdRatio * _tackleSpdRatio * _fuwafuwaSpdRatio; }

private:
    float _inPondSpdRatio = 1.0f;
    float _inAbnormalZoneSpdRatio = 1.0f;
    float _tackleSpdRatio = 1.0f;
    float _fuwafuwaSpdRatio = 1.0f;
};
