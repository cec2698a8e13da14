/*
 * Picks a frame size or a character interval from the loaded parameters by kind. Custom has no
 * entry here and falls to Medium or Default, so callers with their own values must test for Custom
 * first.
 */
#include "foundation/text_window/text_window_param.h"

namespace TextWindow {

TextWindowParam::WindowSize TextWindowParam::GetWindowSize(WindowSizeType sizeType) const {
    switch (sizeType) {
        case WindowSizeType::Small: return _windowSize_Small;
        case WindowSizeType::Large: return _windowSize_Large;
        default: return _windowSize_Medium;
    }
}

float TextWindowParam::GetCharIntervalTime(SpeedType speedType) const {
    switch (speedType) {
        case SpeedType::Slow: return _charaIntervalTime_Slow;
        case SpeedType::Fast: return _charaIntervalTime_Fast;
        default: return _charaIntervalTime_Default;
    }
}

}  // namespace TextWindow
