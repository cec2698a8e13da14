/*
 * Uses the colour's number as the index of both effect and sound; the sound plays even when no
 * effect was free.
 */
#include "stage/coin/coin_effect_manager.h"

#include "foundation/sound/sound_player.h"

void CoinEffectManager::ShowEffect(CoinColorType colorType, engine::Vector3 worldPos) {
    const int idx = static_cast<int>(colorType);
    if (idx < 0 || idx >= static_cast<int>(SESymbols.size())) return;
    TryShowEffectWorld(idx, worldPos);
    SoundPlayer::PlayAt(SESymbols[static_cast<size_t>(idx)], worldPos);
}
