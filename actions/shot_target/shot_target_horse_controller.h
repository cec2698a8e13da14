// ShotTargetHorseController: a paddock of horses and zebras (told apart by their
// objects' names). A fitted zebra turns every zebra Failure; all horses fitted
// turns every zebra Success and the horses' fit figures play their best idle.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

namespace engine {
class Animator;
}
class ST_Common;

class ShotTargetHorseController : public engine::Component, public IRelocatable {
public:
    static constexpr const char* HORSE_GOOD_ANIM = "idle_01";
    static constexpr const char* HORSE_BEST_ANIM = "idle_02";
    static constexpr const char* HORSE_FIT_NAME = "FT_horse_fit";

    void Start() override;
    void Update() override;
    void Relocate() override;

    // Every horse is Success (true without horses).
    bool isFitAllHorse() const;
    bool isActionZebras() const { return _isActionZebras; }
    int horseCount() const { return static_cast<int>(_horseStCommons.size()); }
    int zebraCount() const { return static_cast<int>(_zebraStCommons.size()); }

    void Serialize(engine::Archive& ar);

private:
    bool isFitZebra() const;
    static void ForceAll(const std::vector<engine::Ref<ST_Common>>& targets, int state);

    std::vector<engine::Ref<engine::GameObject>> _targetObjects;
    std::vector<engine::Ref<ST_Common>> _horseStCommons;
    std::vector<engine::Ref<ST_Common>> _zebraStCommons;
    std::vector<engine::Ref<engine::Animator>> _horseAnimators;
    bool _isActionZebras = false;
};
