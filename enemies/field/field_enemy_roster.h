// The field enemy kinds and the values that differ between them: master-data id,
// sound bank, attack and down sounds, stomp geometry, reaction to hurting the
// player and the distance test that wakes them. Empty text means none.
#pragma once

#include <span>
#include <string_view>

class FieldEnemyRoster {
public:
    // How foot, head and stomp ratio are found.
    enum class Geometry : int {
        Offsets = 0,       // own y + foot / head offsets, the behaviour's ratio
        Base = 1,          // foot = own y, head = own y + head offset, ratio 0.8
        BaseWithRatio = 2, // as Base, the behaviour's ratio
        CapsuleTop = 3,    // foot with offset, head = top of the capsule collider
    };
    enum class Reaction : int { Plain = 0, SpikeUp = 1, SpikeWhole = 2, RushHitOnly = 3, BombExplodes = 4 };
    // dx = the enemy's x − the player's x (for PlayerPastStart: the start x − the player's x).
    enum class Wake : int {
        Never = 0,            // animation only
        AtPlacement = 1,
        Always = 2,
        AbsDxAtMost = 3,      // |dx| ≤ range
        DxAtMost = 4,         // dx ≤ range
        DxBelow = 5,          // dx < range (8 unless the scene sets one)
        PlayerPastStart = 6,  // player x ≥ start x − range
    };

    struct Entry {
        std::string_view className;
        std::string_view masterId;
        std::string_view soundBank;
        std::string_view attackSe;
        std::string_view deadSe;
        Geometry geometry;
        Reaction reaction;
        Wake wake;
    };

    static std::span<const Entry> entries();
    // The armadillo, which is not one of the listed kinds: the default stomp sound,
    // no bank, no attack or down sound.
    static const Entry& armadillo();
    // Null for a class the roster does not list.
    static const Entry* Find(std::string_view className);
    static bool Wakes(Wake wake, float dx, float range);
};
