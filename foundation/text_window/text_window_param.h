// TextWindow.TextWindowParam: the balloons' typing speeds, frame sizes and
// next-page wait (data asset "Game/Param/TextWindowParam").
#pragma once

#include "engine/core/serialization.h"

namespace TextWindow {

class TextWindowParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/TextWindowParam";

    enum class SpeedType { Default = 0, Fast = 1, Slow = 2, Custom = 3 };
    enum class WindowSizeType { Medium = 0, Small = 1, Large = 2, Custom = 3 };

    struct WindowSize {
        float _width = 0.0f;
        float _height = 0.0f;
        void Serialize(engine::Archive& ar) {
            ar("_width", _width);
            ar("_height", _height);
        }
    };

    // Small and Large give their own; anything else Medium.
    WindowSize GetWindowSize(WindowSizeType sizeType) const;
    // Slow and Fast give their own; anything else Default.
    float GetCharIntervalTime(SpeedType speedType) const;
    float nextPageInputWaitTime() const { return _nextPageInputWaitTime; }

    void Serialize(engine::Archive& ar) {
        ar("_charaIntervalTime_Fast", _charaIntervalTime_Fast);
        ar("_charaIntervalTime_Default", _charaIntervalTime_Default);
        ar("_charaIntervalTime_Slow", _charaIntervalTime_Slow);
        ar("_windowSize_Small", _windowSize_Small);
        ar("_windowSize_Medium", _windowSize_Medium);
        ar("_windowSize_Large", _windowSize_Large);
        ar("_nextPageInputWaitTime", _nextPageInputWaitTime);
    }

    float _charaIntervalTime_Fast = 0.0f;
    float _charaIntervalTime_Default = 0.0f;
    float _charaIntervalTime_Slow = 0.0f;
    WindowSize _windowSize_Small;
    WindowSize _windowSize_Medium;
    WindowSize _windowSize_Large;
    float _nextPageInputWaitTime = 0.0f;
};

}  // namespace TextWindow
