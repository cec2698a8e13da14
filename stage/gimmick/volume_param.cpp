/*
 * Projects a viewport rectangle onto the depth that lies camDist from the camera and returns its
 * world x and y extent.
 */
#include "stage/gimmick/volume_param.h"

#include "foundation/nu/nu_proj.h"

Nu::Math::AABB2D VolumeParam::CalcFrameAreaInWorld(engine::Vector3 camPos, engine::Quaternion camRot,
                                                   const engine::Matrix4x4& camProj, float camDist) const {
    float z = Nu::Proj::CamDistToClipingZ(camDist, camProj);
    // Viewport 0..1 becomes clip -1..1: 0.1 maps to -0.8 and 0.9 to 0.8.
    engine::Vector2 lo = _defaultDispFrameMin * 2.0f - engine::Vector2::one();
    engine::Vector2 hi = _defaultDispFrameMax * 2.0f - engine::Vector2::one();
    engine::Vector3 a = Nu::Proj::ClipToWorld({lo.x, lo.y, z}, camPos, camRot, camProj);
    engine::Vector3 b = Nu::Proj::ClipToWorld({hi.x, hi.y, z}, camPos, camRot, camProj);
    return {a.x, a.y, b.x, b.y};
}
