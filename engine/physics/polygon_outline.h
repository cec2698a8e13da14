// Polygon outlines as Box2D takes them: a test for an outline it accepts as it
// is, and ear clipping for the rest. Used by the world's polygon colliders.
#pragma once

#include <box2d/b2_math.h>

#include <array>
#include <vector>

namespace engine::polygon_outline {

// Convex CCW outline with no short edges and no straight corners.
bool IsCleanConvex(const std::vector<b2Vec2>& p);
// Ear clipping of a simple CCW outline; degenerate ears are dropped.
std::vector<std::array<b2Vec2, 3>> Triangulate(std::vector<b2Vec2> p);
bool CleanTriangle(const std::array<b2Vec2, 3>& t);

}  // namespace engine::polygon_outline
