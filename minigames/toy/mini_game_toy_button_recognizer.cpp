/*
 * Reduces the touches of a frame to clusters, takes their mean as the input point, then searches
 * every triple of clusters for the toy's triangle. The mean is stored before the search, so each
 * early return after it leaves a usable finger position, and only a triple that passes both the
 * edge and the radius checks replaces it with the circumcentre. The ranges and the pixel scale are
 * prepared once by SetUp. RecognizeSimple skips clusters and triangles and works in pixels alone,
 * so it needs no set-up.
 */
#include "minigames/toy/mini_game_toy_button_recognizer.h"

#include <limits>

#include "engine/platform/platform.h"

using engine::Vector2;

void MiniGameToyButtonRecognizer::TouchInfo::Merge(const TouchInput::TouchInfo& touch) {
    // The mask keeps the shift below 32, as a wider shift of a 32-bit value is undefined.
    fingerIdBits |= 1u << (static_cast<unsigned>(touch.fingerId) & 31u);
    _positionSum = _positionSum + touch.position;
    ++_count;
    // Dividing the running sum gives each touch the same weight: x at 1.0, 1.5 and 2.0 gives 1.5.
    // The centre therefore moves as touches join, and later touches are compared with the moved
    // centre.
    position = _positionSum * (1.0f / static_cast<float>(_count));
}

MiniGameToyButtonRecognizer::MiniGameToyButtonRecognizer() = default;

void MiniGameToyButtonRecognizer::Serialize(engine::Archive& ar) {
    ar("_dpi", _dpi);
    ar("_dotPerCm", _dotPerCm);
    ar("_touchNumMax", _touchNumMax);
    ar("_mergePointThresholdCm", _mergePointThresholdCm);
    ar("_triangleEdgeShortCm", _triangleEdgeShortCm);
    ar("_triangleEdgeLongCm", _triangleEdgeLongCm);
    ar("_triangleEdgeShortDiffRangeForiOS", _triangleEdgeShortDiffRangeForiOS);
    ar("_triangleEdgeLongDiffRangeForiOS", _triangleEdgeLongDiffRangeForiOS);
    ar("_buttonRadiusRangeForiOS", _buttonRadiusRangeForiOS);
    ar("_triangleEdgeShortDiffRangeForAndroid", _triangleEdgeShortDiffRangeForAndroid);
    ar("_triangleEdgeLongDiffRangeForAndroid", _triangleEdgeLongDiffRangeForAndroid);
    ar("_buttonRadiusRangeForAndroid", _buttonRadiusRangeForAndroid);
}

void MiniGameToyButtonRecognizer::Start() { SetUp(); }

void MiniGameToyButtonRecognizer::SetUp() {
    // Both Start and Recognize call this, and whichever comes first does the work. Ranges and DPI
    // are not read again after that, so later changes to the tolerances need
    // UpdateTriangleEdgeRange.
    if (_setUp) return;
    _setUp = true;
    if (engine::IPlatform* platform = engine::Platform::Current()) platform->SetMultiTouchEnabled(true);
    UpdateTriangleEdgeRange();
    UpdateDpi();
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge size.
    _candidateInfos.reserve(static_cast<std::size_t>(std::max(_touchNumMax, 0)));
}

void MiniGameToyButtonRecognizer::OnDestroy() {
    if (!_setUp) return;
    if (engine::IPlatform* platform = engine::Platform::Current()) platform->SetMultiTouchEnabled(false);
}

void MiniGameToyButtonRecognizer::UpdateTriangleEdgeRange() {
    engine::IPlatform* platform = engine::Platform::Current();
    const bool ios = platform != nullptr && platform->platformId() == engine::kPlatformIdIos;
    const Range& shortDiff = ios ? _triangleEdgeShortDiffRangeForiOS : _triangleEdgeShortDiffRangeForAndroid;
    const Range& longDiff = ios ? _triangleEdgeLongDiffRangeForiOS : _triangleEdgeLongDiffRangeForAndroid;
    // The tolerances are offsets from the nominal length. With the defaults the short edge may be
    // 0.8 to 2.75 cm on Android and 0.7 to 2.5 cm on iOS. A missing platform uses the Android
    // values.
    _triangleEdgeShortRange = Range(_triangleEdgeShortCm + shortDiff.min(), _triangleEdgeShortCm + shortDiff.max());
    _triangleEdgeLongRange = Range(_triangleEdgeLongCm + longDiff.min(), _triangleEdgeLongCm + longDiff.max());
    _buttonRadiusRange = ios ? _buttonRadiusRangeForiOS : _buttonRadiusRangeForAndroid;
}

void MiniGameToyButtonRecognizer::UpdateDpi() {
    // Only fields still at the sentinel are filled, so a configured value is kept. The DPI comes
    // first because the scale derives from it: 254 DPI gives 100 pixels per centimetre.
    if (_dpi == INVALID_DPI) _dpi = GetScreenDpi();
    if (_dotPerCm == INVALID_DPI) _dotPerCm = _dpi / 2.54f;
}

float MiniGameToyButtonRecognizer::GetScreenDpi() {
    engine::IPlatform* platform = engine::Platform::Current();
    return platform != nullptr ? platform->dpi() : 0.0f;
}

int MiniGameToyButtonRecognizer::Combination(int m, int n) {
    if (n < 0 || n > m) return 0;
    // The products are kept apart and divided once at the end, so the division is exact: (8, 3)
    // gives 336 / 6 = 56.
    long long num = 1;
    long long den = 1;
    for (int i = 0; i < n; ++i) {
        num *= m - i;
        den *= i + 1;
    }
    return static_cast<int>(num / den);
}

bool MiniGameToyButtonRecognizer::CalcButtonTriangleCenter(Vector2& result, Vector2 a, Vector2 b, Vector2 c) {
    // Setting the squared distances from the centre to a and b equal, and likewise to a and c,
    // gives two linear equations, solved here by Cramer's rule. For (0, 0), (2, 0), (0, 2) det is
    // 16 and the centre is (1, 1).
    const float bx = 2.0f * (b.x - a.x);
    const float by = 2.0f * (b.y - a.y);
    const float cx = 2.0f * (c.x - a.x);
    const float cy = 2.0f * (c.y - a.y);
    const float det = bx * cy - by * cx;
    if (det == 0.0f) {
        result = Vector2(0.0f, 0.0f);
        return false;
    }
    const float A = a.x * a.x + a.y * a.y;
    const float B = b.x * b.x + b.y * b.y;
    const float C = c.x * c.x + c.y * c.y;
    const float f = 1.0f / det;
    result.x = cy * f * (B - A) - by * f * (C - A);
    result.y = bx * f * (C - A) - cx * f * (B - A);
    return true;
}

void MiniGameToyButtonRecognizer::Recognize(const TouchInput& touchInput) {
    SetUp();
    const float d = _dotPerCm;
    const float t = _mergePointThresholdCm;
    // Comparing squares avoids a square root per pair. The default 0.9 cm at 100 pixels per
    // centimetre gives 8100. A scale of 0 gives 0, and the strict comparison then merges nothing.
    const float mergeSq = (t * d) * (t * d);
    _candidateInfos.clear();

    const auto& touches = touchInput.touchInfos();
    // Touches beyond the limit are dropped in list order. The limit also bounds the triple search,
    // at 56 triples for 8 clusters.
    const std::size_t n = std::min(touches.size(), static_cast<std::size_t>(std::max(_touchNumMax, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        const TouchInput::TouchInfo& touch = touches[i];
        bool merged = false;
        // A touch joins the first cluster within reach, not the nearest, so the order of the
        // touches can affect the grouping.
        for (TouchInfo& candidate : _candidateInfos) {
            if ((candidate.position - touch.position).sqrMagnitude() < mergeSq) {
                candidate.Merge(touch);
                merged = true;
                break;
            }
        }
        if (!merged) _candidateInfos.emplace_back(touch);
    }

    // The flags are reset before any return, so no result survives from the last frame. The
    // position itself is kept when there are no touches, and readers must check isValidPosition.
    _isValidPosition = false;
    _isTrg = touchInput.isAnyTrg();
    _isCnt = touchInput.isAnyCnt();
    _isRelease = touchInput.isAnyRelease();
    _isToyButton = false;
    if (_candidateInfos.empty()) return;

    Vector2 sum;
    for (const TouchInfo& candidate : _candidateInfos) sum = sum + candidate.position;
    // Each cluster counts once however many touches it holds, so a chattering contact does not
    // pull the point towards itself.
    _touchPosition = sum * (1.0f / static_cast<float>(_candidateInfos.size()));
    _isValidPosition = true;
    if (_candidateInfos.size() < 3) return;

    const int count = static_cast<int>(_candidateInfos.size());
    bool found = false;
    TriangleInfo best;
    best.score = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            for (int k = j + 1; k < count; ++k) {
                const Vector2 pi = _candidateInfos[static_cast<std::size_t>(i)].position;
                const Vector2 pj = _candidateInfos[static_cast<std::size_t>(j)].position;
                const Vector2 pk = _candidateInfos[static_cast<std::size_t>(k)].position;
                const float e0 = (pj - pi).magnitude();
                const float e1 = (pk - pi).magnitude();
                const float e2 = (pk - pj).magnitude();
                int shortest = 0;
                float shortLen = e0;
                if (e1 < shortLen) {
                    shortest = 1;
                    shortLen = e1;
                }
                if (e2 < shortLen) shortest = 2;
                std::array<float, 3> edges{};
                std::array<std::uint8_t, 3> vertices{};
                const auto u = [](int v) { return static_cast<std::uint8_t>(v); };
                switch (shortest) {
                    // The apex is the vertex that the shortest edge does not touch: e0 joins i and
                    // j, so k comes first. The other two edges then count as the long ones.
                    case 0: edges = {e0, e1, e2}; vertices = {u(k), u(i), u(j)}; break;
                    case 1: edges = {e1, e0, e2}; vertices = {u(j), u(i), u(k)}; break;
                    default: edges = {e2, e0, e1}; vertices = {u(i), u(j), u(k)}; break;
                }
                const float shortCm = edges[0] / d;
                const float long1Cm = edges[1] / d;
                const float long2Cm = edges[2] / d;
                if (!_triangleEdgeShortRange.InRangeCC(shortCm) || !_triangleEdgeLongRange.InRangeCC(long1Cm) ||
                    !_triangleEdgeLongRange.InRangeCC(long2Cm)) {
                    continue;
                }
                // The score is the summed deviation from the nominal lengths: edges of 1.7, 2.8
                // and 2.6 cm score about 0.3. On a tie the earlier triple stays.
                const float score = std::abs(shortCm - _triangleEdgeShortCm) +
                                    std::abs(long1Cm - _triangleEdgeLongCm) + std::abs(long2Cm - _triangleEdgeLongCm);
                if (score < best.score) {
                    best.indices = vertices;
                    best.score = score;
                    found = true;
                }
            }
        }
    }
    if (!found) return;

    const Vector2 apex = _candidateInfos[best.indices[0]].position;
    Vector2 centre;
    if (!CalcButtonTriangleCenter(centre, apex, _candidateInfos[best.indices[1]].position,
                                  _candidateInfos[best.indices[2]].position)) {
        return;
    }
    // The circumcentre is equally far from all three vertices, so the apex alone gives the radius.
    // Only the best-scoring triple is checked; if it fails, no other is tried and the mean stands.
    const float radius = (apex - centre).magnitude() / d;
    if (_buttonRadiusRange.InRangeCC(radius)) {
        _touchPosition = centre;
        _isValidPosition = true;
        _isToyButton = true;
    }
}

void MiniGameToyButtonRecognizer::RecognizeSimple(const TouchInput& touchInput) {
    _isValidPosition = false;
    const auto& touches = touchInput.touchInfos();
    if (!touches.empty()) {
        Vector2 sum;
        for (const TouchInput::TouchInfo& touch : touches) sum = sum + touch.position;
        _touchPosition = sum * (1.0f / static_cast<float>(touches.size()));
        _isValidPosition = true;
    }
    _isTrg = touchInput.isAnyTrg();
    _isCnt = touchInput.isAnyCnt();
    _isRelease = touchInput.isAnyRelease();
    _isToyButton = false;
}
