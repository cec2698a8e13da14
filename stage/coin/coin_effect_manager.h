// The coins' pooled get effects, one slot per coin colour, and their sounds.
// Made by the stage manager from its template at set-up.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/vector.h"
#include "stage/coin/coin_color_type.h"
#include "stage/level/simple_effect_manager.h"

class CoinEffectManager : public SimpleEffectManager {
public:
    static constexpr const char* PREFAB_PATH = "Game/Prefab/Stage/CoinEffectManager";
    static constexpr std::array<std::string_view, 3> SESymbols = {"SE_ITM_Kanee01_Get", "SE_ITM_Kanee02_Get",
                                                                  "SE_ITM_Kanee03_Get"};

    // Effect slot colorType at worldPos (nothing when none is free) and its sound there.
    void ShowEffect(CoinColorType colorType, engine::Vector3 worldPos);
};
