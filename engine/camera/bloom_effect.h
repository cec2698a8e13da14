// A camera's bloom post-effect as recorded settings: how often the picture is
// blurred and by how much its first blur texture is reduced. Nothing here renders.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"

namespace engine {

class BloomEffect : public Component {
public:
    void Serialize(Archive& ar) {
        ar("blurIterations", blurIterations);
        ar("bloomReduceResolution", bloomReduceResolution);
    }

    int blurIterations = 1;
    // Must not be 0.
    int bloomReduceResolution = 1;
};

}  // namespace engine
