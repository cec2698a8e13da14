/*
 * Breaking the box runs effect, coins and sound in turn, then the base class's own break. The
 * effect pool and the splasher come from StageObjectServices and either may be absent, in which
 * case that step is skipped.
 */
#include "stage/box/cardboard_box.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/sound/sound_player.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/stage_object_services.h"
#include "stage/level/stage_common_effect_pool.h"

namespace {

// An unset or vanished point falls back to the component's own position.
engine::Vector3 PointOr(const engine::Ref<engine::GameObject>& point, const engine::Component& self) {
    const engine::GameObject* o = point.Get();
    return o != nullptr ? o->transform().position() : self.transform().position();
}

}  // namespace

void CardboardBox::Serialize(engine::Archive& ar) {
    SpecialFieldCollision::Serialize(ar);
    ar("_effectPos", _effectPos);
    ar("_kaneeAmount", _kaneeAmount);
    ar("_kaneeSplashPos", _kaneeSplashPos);
}

void CardboardBox::Break() {
    if (StageCommonEffectPool* pool = StageObjectServices::effectPool()) {
        pool->ShowCardboardBoxBreakEffect(PointOr(_effectPos, *this));
    }
    if (KaneeSplasher* splasher = StageObjectServices::kaneeSplasher()) {
        splasher->GetSplash(PointOr(_kaneeSplashPos, *this), _kaneeAmount, false);
    } else {
        engine::Log::Dev("CardboardBox '" + name() + "': no coin splasher in the stage; coins not credited");
    }
    SoundPlayer::PlayAt(kBreakSound, transform().position());
    // Nothing above records that the box is broken, so the base call has to stay.
    SpecialFieldCollision::Break();
}
