/*
 * Reduces the corners of a camera's near plane to four side extents and builds a projection back
 * from them, so that a caller can move one side in between and cut the view without changing its
 * scale.
 */
#include "minigames/rocket/frustum_param.h"

#include <algorithm>
#include <array>

FrustumParam::FrustumParam(const engine::Camera& camera)
    : n(camera.nearClipPlane()), f(camera.farClipPlane()), isOrtho(camera.orthographic()) {
    std::array<engine::Vector3, 4> corners;
    if (isOrtho) {
        const engine::Matrix4x4 inv = camera.projectionMatrix().inverse();
        // Only x and y of the unprojected points are used below, and in an orthographic view they
        // do not depend on the depth given here.
        const std::array<engine::Vector4, 4> ndc = {engine::Vector4(-1, 1, n, 1), engine::Vector4(1, 1, n, 1),
                                                    engine::Vector4(1, -1, n, 1), engine::Vector4(-1, -1, n, 1)};
        for (std::size_t i = 0; i < ndc.size(); ++i) {
            const engine::Vector4 p = inv * ndc[i];
            corners[i] = {p.x, p.y, p.z};
        }
    } else {
        corners = camera.CalculateFrustumCorners(camera.rect(), n);
    }
    // Starting from a real corner instead of zero keeps the extents right for a volume that lies
    // wholly to one side of the axis.
    l = r = corners[0].x;
    b = t = corners[0].y;
    for (const engine::Vector3& c : corners) {
        l = std::min(l, c.x);
        r = std::max(r, c.x);
        b = std::min(b, c.y);
        t = std::max(t, c.y);
    }
}

engine::Matrix4x4 FrustumParam::CalcMatrix() const {
    return isOrtho ? engine::Matrix4x4::Ortho(l, r, b, t, n, f) : engine::Matrix4x4::Frustum(l, r, b, t, n, f);
}
