// ST_FitSlotParam: the fit slot's pictures, each a template shown on a drum and
// the coin templates a line-up of it drops (a data asset under Game/Param/).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/serialization.h"

namespace engine {
class Random;
}

class ST_FitSlotParam {
public:
    struct Picture {
        std::string _pictureTemplate;
        std::vector<std::string> _kaneeTemplates;
        void Serialize(engine::Archive& ar) {
            ar("_pictureTemplate", _pictureTemplate);
            ar("_kaneeTemplates", _kaneeTemplates);
        }
    };

    // None below 0 or past the last picture.
    const Picture* GetPicture(int id) const;
    // 0 inclusive to the number of pictures exclusive (0 without pictures).
    int randomPictureID(engine::Random& random) const;
    const Picture* randomPicture(engine::Random& random) const { return GetPicture(randomPictureID(random)); }
    const std::vector<Picture>& pictures() const { return _pictures; }

    void Serialize(engine::Archive& ar) { ar("_pictures", _pictures); }

    std::vector<Picture> _pictures;
};
