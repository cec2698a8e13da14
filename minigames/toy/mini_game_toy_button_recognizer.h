// Turns one frame's touches into one input point: the mean of the touch
// clusters, or the centre of the toy piece when three clusters form its
// isosceles triangle within the platform's tolerances. Lengths are measured in
// centimetres through the screen's DPI. Each game calls Recognize once per
// frame before it reads the results.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "foundation/input/touch_input.h"

class MiniGameToyButtonRecognizer : public engine::Component {
public:
    static constexpr float INVALID_DPI = -1.0f;
    static constexpr int DEFAULT_TOUCH_NUM_MAX = 8;
    static constexpr float PROTRUSION_RADIUS = 0.3f;

    class Range {
    public:
        Range() = default;
        explicit Range(float minMaxAbs) : _min(-minMaxAbs), _max(minMaxAbs) {}
        Range(float min, float max) : _min(min), _max(max) {}
        float min() const { return _min; }
        float max() const { return _max; }
        bool InRange(float v) const { return InRangeCC(v); }
        bool InRangeCC(float v) const { return _min <= v && v <= _max; }
        bool InRangeOO(float v) const { return _min < v && v < _max; }
        bool InRangeCO(float v) const { return _min <= v && v < _max; }
        bool InRangeOC(float v) const { return _min < v && v <= _max; }
        void Serialize(engine::Archive& ar) {
            ar("_min", _min);
            ar("_max", _max);
        }

    private:
        float _min = 0.0f;
        float _max = 0.0f;
    };

    // One cluster of touches close together (a protrusion that chatters).
    class TouchInfo {
    public:
        static constexpr int MOUSE_TOUCH_IDX = 31;
        explicit TouchInfo(const TouchInput::TouchInfo& touch) { Merge(touch); }
        void Merge(const TouchInput::TouchInfo& touch);

        std::uint32_t fingerIdBits = 0;
        engine::Vector2 position;
        // Touches merged; the mean divides by it (ids 32 apart share a bit).
        int count() const { return _count; }

    private:
        engine::Vector2 _positionSum;
        int _count = 0;
    };

    struct TriangleInfo {
        std::array<std::uint8_t, 3> indices{};  // the apex first
        float score = 0.0f;
    };

    MiniGameToyButtonRecognizer();

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    void Recognize(const TouchInput& touchInput);
    void RecognizeSimple(const TouchInput& touchInput);

    engine::Vector2 touchPosition() const { return _touchPosition; }
    bool isValidPosition() const { return _isValidPosition; }
    bool isTrg() const { return _isTrg; }
    bool isCnt() const { return _isCnt; }
    bool isRelease() const { return _isRelease; }
    bool isToyButton() const { return _isToyButton; }

    // The circumcentre of a, b, c; false (and (0, 0)) for collinear points.
    static bool CalcButtonTriangleCenter(engine::Vector2& result, engine::Vector2 a, engine::Vector2 b,
                                         engine::Vector2 c);
    static int Combination(int m, int n);
    static float GetScreenDpi();

    // First-frame set-up; Recognize runs it itself when Start has not yet.
    void UpdateTriangleEdgeRange();
    void UpdateDpi();

    float dotPerCm() const { return _dotPerCm; }
    const Range& triangleEdgeShortRange() const { return _triangleEdgeShortRange; }
    const Range& triangleEdgeLongRange() const { return _triangleEdgeLongRange; }
    const Range& buttonRadiusRange() const { return _buttonRadiusRange; }

    float _dpi = INVALID_DPI;
    float _dotPerCm = INVALID_DPI;
    int _touchNumMax = DEFAULT_TOUCH_NUM_MAX;
    float _mergePointThresholdCm = PROTRUSION_RADIUS * 2.0f + 0.3f;
    float _triangleEdgeShortCm = 1.6f;
    float _triangleEdgeLongCm = 2.7f;
    Range _triangleEdgeShortDiffRangeForiOS{PROTRUSION_RADIUS * 2.0f + 0.3f};
    Range _triangleEdgeLongDiffRangeForiOS{PROTRUSION_RADIUS * 2.0f + 0.3f};
    Range _buttonRadiusRangeForiOS{1.2f, 2.0f};
    Range _triangleEdgeShortDiffRangeForAndroid{-0.8f, 1.15f};
    Range _triangleEdgeLongDiffRangeForAndroid{-1.02f, 1.25f};
    Range _buttonRadiusRangeForAndroid{1.0f, 2.4f};

private:
    void SetUp();

    Range _triangleEdgeShortRange;
    Range _triangleEdgeLongRange;
    Range _buttonRadiusRange;
    std::vector<TouchInfo> _candidateInfos;
    bool _setUp = false;

    engine::Vector2 _touchPosition;
    bool _isValidPosition = false;
    bool _isTrg = false;
    bool _isCnt = false;
    bool _isRelease = false;
    bool _isToyButton = false;
};
