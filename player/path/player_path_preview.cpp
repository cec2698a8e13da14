/*
 * Works in two passes: it first simulates a run path from each coin marker, then moves each coin
 * onto the first of those paths that can snap it. The stream changes nothing but the printed
 * report.
 */
#include "player/path/player_path_preview.h"

#include <ostream>

#include "engine/core/world.h"
#include "stage/coin/coin_auto_locator.h"
#include "stage/coin/item_coin.h"

PlayerPathPreviewResult RunPlayerPathPreview(engine::World& world, const PlayerPathConfig& config, std::ostream* out) {
    PlayerPathPreviewResult result;
    for (CoinAutoLocator* marker : world.FindObjectsOfType<CoinAutoLocator>()) {
        const engine::Vector3 m = marker->transform().position();
        // This reference is good only until the next emplace_back, which may move the vector's
        // storage; it is not used beyond this round.
        PlayerPath& path = result.paths.emplace_back();
        path.SimulateRun({m.x, m.y}, config);
        if (out == nullptr) continue;
        *out << "path " << marker->name() << " (" << m.x << "," << m.y << ") points " << path.points().size() << "\n";
        for (const engine::Vector2& p : path.points()) *out << "  " << p.x << " " << p.y << "\n";
    }
    for (ItemCoin* coin : world.FindObjectsOfType<ItemCoin>()) {
        ++result.coins;
        for (const PlayerPath& path : result.paths) {
            bool doSnap = false;
            const engine::Vector3 to = path.Snap(coin->transform().position(), doSnap);
            if (!doSnap) continue;
            coin->transform().SetPosition(to);
            ++result.snapped;
            // Stopping here keeps a coin from being moved and counted twice where paths overlap.
            break;
        }
    }
    if (out != nullptr) *out << "coins " << result.coins << " snapped " << result.snapped << "\n";
    return result;
}
