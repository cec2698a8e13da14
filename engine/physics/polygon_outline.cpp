/*
 * Decides whether an outline can serve as one convex polygon, and cuts other outlines into
 * triangles. Both paths read the sign of a cross product, which is positive where three points
 * turn counter-clockwise, so outlines are expected to run that way round. Triangulate does not
 * look at edge lengths; CleanTriangle puts a single triangle through the same test as a whole
 * outline.
 */
#include "engine/physics/polygon_outline.h"

#include <box2d/b2_settings.h>

#include <cstddef>

namespace engine::polygon_outline {

namespace {

// Twice the signed area: (0,0), (1,0), (0,1) gives 1, and swapping two of the points gives -1.
float Cross(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return b2Cross(b - a, c - a);
}

// Holds for counter-clockwise triangles only; a point on an edge counts as inside.
bool PointInTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

bool IsCleanConvex(const std::vector<b2Vec2>& p) {
    const size_t n = p.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % n];
        const b2Vec2& c = p[(i + 2) % n];
        // Compares squares, so no root is needed; repeated neighbours fail here too.
        if (b2DistanceSquared(a, b) < 4.0f * b2_linearSlop * b2_linearSlop) return false;
        if (Cross(a, b, c) <= 1e-6f) return false;
    }
    return true;
}

std::vector<std::array<b2Vec2, 3>> Triangulate(std::vector<b2Vec2> p) {
    std::vector<std::array<b2Vec2, 3>> out;
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    // A pass removes one corner or ends the loop, so five corners take two passes.
    while (idx.size() > 3 && guard++ < 4 * p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ip = idx[(i + idx.size() - 1) % idx.size()];
            size_t ic = idx[i];
            size_t in = idx[(i + 1) % idx.size()];
            float cr = Cross(p[ip], p[ic], p[in]);
            // A reflex corner cannot be an ear.
            if (cr < 0.0f) continue;
            bool ear = true;
            if (cr > 0.0f) {
                for (size_t j : idx) {
                    if (j == ip || j == ic || j == in) continue;
                    if (PointInTriangle(p[j], p[ip], p[ic], p[in])) { ear = false; break; }
                }
            }
            if (!ear) continue;
            // An almost flat corner is removed without emitting a triangle.
            if (cr > 1e-6f) out.push_back({p[ip], p[ic], p[in]});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (idx.size() == 3 && Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 1e-6f)
        out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return out;
}

bool CleanTriangle(const std::array<b2Vec2, 3>& t) {
    std::vector<b2Vec2> v(t.begin(), t.end());
    return IsCleanConvex(v);
}

}  // namespace engine::polygon_outline
