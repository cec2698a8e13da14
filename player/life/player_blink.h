// PlayerBlink: the blink after a hit. The model is hidden for the first
// interval, shown for the second and so on, and shown for good after
// count x interval seconds. Busy while intervals remain.
#pragma once

class PlayerBlink {
public:
    void Start(int blinkCount, float intervalSec);
    void Update(float deltaTime);
    void Stop();

    bool isBusy() const { return _blinkRemCount != 0; }
    bool isVisible() const { return _isVisible; }
    void set_isVisible(bool v) { _isVisible = v; }
    int blinkRemCount() const { return _blinkRemCount; }

private:
    bool _isVisible = true;
    float _timer = 0.0f;
    float _intervalSec = 0.0f;
    int _blinkRemCount = 0;
};
