/*
 * Passes the stored amount and the enemy's position to the stage's splasher, which does both the
 * crediting and the throwing. The splasher is looked up at each call, so the enemy keeps no
 * reference to it.
 */
#include "stage/coin/coin_splasher.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/stage_object_services.h"

void CoinSplasher::Serialize(engine::Archive& ar) { ar("_amount", _amount); }

bool CoinSplasher::TryGetCoin(bool futtobashiSplash) {
    KaneeSplasher* splasher = StageObjectServices::kaneeSplasher();
    if (splasher == nullptr) {
        engine::Log::Dev("CoinSplasher '" + name() + "': no coin splasher in the stage; coins not credited");
        return false;
    }
    splasher->GetSplash(transform().position(), _amount, futtobashiSplash);
    return true;
}
