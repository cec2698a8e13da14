// A trigger area along the boss stage: whatever body enters it starts the boss's
// attack of its type (its trigger layers decide what can enter).
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class Random;
}  // namespace engine

class EnemyBossCrabBubbleShotPattern;

class EnemyBossCrabAttackPoint : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    enum class Type : int { UpwardTackle = 0, DownwardTackle = 1, Bubble = 2 };

    struct Data {
        struct ShotPattern {
            std::string _pattern;  // EnemyBossCrabBubbleShotPattern asset path
            int _weight = 0;
            void Serialize(engine::Archive& ar);
        };
        Type _attackType = Type::UpwardTackle;
        std::vector<ShotPattern> _bubbleShotPattern;
        bool _firstTime = true;
        int _totalWeight = 0;

        // The drawn pattern's asset path; empty when the list is empty. One entry
        // draws nothing; otherwise r in 1..total picks the first entry whose running
        // weight reaches r (the first entry when none does).
        const std::string& GetBubbleShotPatternPath(engine::Random& random);
        // The same choice for a given r.
        const std::string& PatternForDraw(int r) const;
        void Serialize(engine::Archive& ar);
    };

    Data& attackData() { return _attackData; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    Data _attackData;
};
