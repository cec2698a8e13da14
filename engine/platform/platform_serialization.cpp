// Serialized fields of the platform's scene components.
#include "engine/core/serialization.h"
#include "engine/platform/flick_gesture.h"

namespace engine {

void FlickGesture::Serialize(Archive& ar) {
    ar("minDistance", minDistance);
    ar("flickTime", flickTime);
}

}  // namespace engine
