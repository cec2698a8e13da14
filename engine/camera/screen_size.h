// The pixel size of the screen the cameras render to. The platform layer wires
// its virtual screen in through SetSource; until then (and in tests) the size
// set with Set is used.
#pragma once

namespace engine {

class IScreenSizeSource {
public:
    virtual ~IScreenSizeSource() = default;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

class ScreenSize {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    // Read from the source when one is set, else the stored size.
    static int width() { return _source != nullptr ? _source->screenWidth() : _width; }
    static int height() { return _source != nullptr ? _source->screenHeight() : _height; }
    // Sizes below 1 are raised to 1 so that no aspect divides by zero.
    static void Set(int w, int h) {
        _width = w < 1 ? 1 : w;
        _height = h < 1 ? 1 : h;
    }
    // Not owned; null goes back to the stored size.
    static void SetSource(const IScreenSizeSource* source) { _source = source; }
    static const IScreenSizeSource* source() { return _source; }
    static void Reset() {
        _source = nullptr;
        _width = kDefaultWidth;
        _height = kDefaultHeight;
    }

private:
    static inline const IScreenSizeSource* _source = nullptr;
    static inline int _width = kDefaultWidth;
    static inline int _height = kDefaultHeight;
};

}  // namespace engine
