// The colour of a coin: picks its get effect and sound.
#pragma once

enum class CoinColorType : int { Bronze = 0, Silver = 1, Gold = 2 };
