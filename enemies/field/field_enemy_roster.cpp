/*
 * Holds one constant table that gives each field enemy kind its ids, sounds and behaviour choices,
 * and answers queries on it. A caller finds a kind by class name or walks the span, then passes
 * the entry's wake rule and a measured distance to the wake test. The data is static and
 * read-only, so returned pointers, references and spans stay valid for the whole run.
 */
#include "enemies/field/field_enemy_roster.h"

#include <array>
#include <cmath>

namespace {

using R = FieldEnemyRoster;
using G = R::Geometry;
using A = R::Reaction;
using W = R::Wake;

// Rows are keyed by className, the one column Find compares; master ids and sounds may repeat, as
// the two crabs show. Keep the size in step with the rows: missing rows would compile as blank
// entries.
constexpr std::array<R::Entry, 18> kEntries{{
    {"EnemyCat", "EnemyCat", "E_Cat", "SE_E_Cat_Atk", "SE_E_Cat_Down", G::Offsets, A::Plain, W::Never},
    {"EnemyCrow", "EnemyCrow", "E_Crow", "SE_E_Crow_Atk", "SE_E_Crow_Down", G::Offsets, A::Plain, W::Never},
    {"EnemyNoMoveCrab", "EP_nomove_crab", "E_Crab", "SE_E_Crab_Atk", "SE_E_Crab_Down", G::Offsets, A::SpikeUp, W::Never},
    {"EnemyMoveCrab", "EP_nomove_crab", "E_Crab", "SE_E_Crab_Atk", "SE_E_Crab_Down", G::Offsets, A::SpikeUp, W::AbsDxAtMost},
    {"EnemyNoMoveUni", "EP_nomove_uni", "E_Uni", "SE_E_Uni_Atk", "", G::Offsets, A::SpikeWhole, W::AtPlacement},
    {"EnemyMoveUni", "EP_nomove_uni", "E_Uni", "SE_E_Uni_Atk", "", G::Offsets, A::SpikeWhole, W::AtPlacement},
    {"EnemyMogura", "IkinariMogura", "E_Mole", "SE_E_Mole_Atk", "SE_E_Mole_Down", G::Offsets, A::Plain, W::DxAtMost},
    {"EnemyKingMole", "EP_king_mole", "E_Mole_02", "SE_E_Mole_02_Atk", "SE_E_Mole_02_Down", G::Offsets, A::Plain, W::DxAtMost},
    {"EnemyDottiKaeru", "DottiKaeru", "E_Kaeru", "SE_E_Kaeru_Atk", "SE_E_Kaeru_Down", G::Offsets, A::Plain, W::Always},
    {"EnemyFatCat", "EP_ghost", "E_Debuneko", "SE_E_Debuneko_Down", "SE_E_Debuneko_Down", G::Base, A::Plain, W::AbsDxAtMost},
    {"EnemyFightingFrog", "EP_fighting_frog", "E_Frog_02", "SE_E_Frog_02_Atk", "SE_E_Frog_02_Down", G::BaseWithRatio, A::Plain, W::AbsDxAtMost},
    {"EnemyGhost", "EP_ghost", "E_Ghost", "SE_E_Ghost_Atk", "SE_E_Ghost_Down", G::Base, A::Plain, W::AbsDxAtMost},
    {"EnemyOwl", "EP_owl", "E_Owl", "SE_E_Owl_Atk", "SE_E_Owl_Down", G::Base, A::Plain, W::AbsDxAtMost},
    {"EnemyKarakuri", "EP_karakuri", "E_Karakuri", "", "SE_E_Karakuri_Down", G::Base, A::BombExplodes, W::PlayerPastStart},
    {"EnemyThrowCat", "EP_cat_02", "E_Cat_02", "", "SE_E_Cat_02_Down", G::Offsets, A::Plain, W::DxBelow},
    {"EnemyThiefMonkey", "EP_monkey", "", "", "", G::Offsets, A::Plain, W::DxBelow},
    {"EnemyTsukkomiCrow", "TsukkomiKarasu", "E_Crow_02", "SE_E_Crow_Atk", "SE_E_Crow_02_Down", G::Offsets, A::RushHitOnly, W::DxAtMost},
    {"EnemyTamanoriPig", "EP_pig_m", "", "", "", G::CapsuleTop, A::Plain, W::AbsDxAtMost},
}};

// Sits outside kEntries, so neither entries() nor Find reaches it.
constexpr R::Entry kArmadillo{"EnemyArumajiro", "EP_arumajiro", "", "", "", G::Offsets, A::Plain, W::Never};

}  // namespace

const FieldEnemyRoster::Entry& FieldEnemyRoster::armadillo() { return kArmadillo; }

std::span<const FieldEnemyRoster::Entry> FieldEnemyRoster::entries() { return kEntries; }

const FieldEnemyRoster::Entry* FieldEnemyRoster::Find(std::string_view className) {
    for (const Entry& e : kEntries) {
        if (e.className == className) return &e;
    }
    return nullptr;
}

bool FieldEnemyRoster::Wakes(Wake wake, float dx, float range) {
    switch (wake) {
        case Wake::Never: return false;
        case Wake::AtPlacement:
        case Wake::Always: return true;
        case Wake::AbsDxAtMost: return std::fabs(dx) <= range;
        // The distance is signed, so a player far past the enemy still passes: dx -20 with range 5
        // wakes. For PlayerPastStart, start x 10 and a player at 6 give dx 4, which wakes at range
        // 4.
        case Wake::DxAtMost:
        case Wake::PlayerPastStart: return dx <= range;
        case Wake::DxBelow: return dx < range;
    }
    return false;
}
