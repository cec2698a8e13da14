/*
 * Collects the overlays once, in Start, so children added later stay outside the group. Each
 * reference is checked on use because an overlay may be gone.
 */
#include "stage/cave/bili_bili_cave_group.h"

#include "stage/cave/bili_bili_cave.h"

void BiliBiliCaveGroup::Start() {
    for (int i = 0; i < transform().childCount(); ++i) {
        if (BiliBiliCave* cave = transform().GetChild(i)->gameObject().GetComponent<BiliBiliCave>()) {
            _caves.emplace_back(cave);
        }
    }
}

void BiliBiliCaveGroup::OnTriggerEnter2D(engine::Collider2D&) {
    for (auto& c : _caves) {
        if (BiliBiliCave* cave = c.Get()) cave->set_receiveLightEffect(true);
    }
}
