// ShotTargetElephantTakibiController: once the elephant's target is fitted, its
// bonfires are put out, once per relocation cycle.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class ST_Common;

class ShotTargetElephantTakibiController : public engine::Component, public IRelocatable {
public:
    void Start() override { _isDeleteFire = false; }
    void Update() override;
    void Relocate() override { _isDeleteFire = false; }

    bool isDeleteFire() const { return _isDeleteFire; }

    void Serialize(engine::Archive& ar);

private:
    // The objects carrying the bonfires (an ITakibiFire component each).
    std::vector<engine::Ref<engine::GameObject>> _takibiList;
    engine::Ref<ST_Common> _stCommon;
    bool _isDeleteFire = false;
};
