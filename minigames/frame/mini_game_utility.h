// What the minigames share: the touch gate that keeps UI touches away from the
// game, the music, the way back to the KIV top and the coin reward.
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"

class NextTapUIView;

class MiniGameUtility {
public:
    // The gate is open (no pause screen) and no touch lies on the UI.
    static bool enableTouchInGame();
    static void SetEnableTouchInGame(bool enable) { _enableTouchInGame = enable; }
    // Some current touch lies over a UI object; false without a UI event system.
    static bool IsTouchGameObject();

    static void PlayBGM();
    // Back to the KIV top with the common fade-out time and a black fade.
    static void ReturnToMiniGameMenu();
    // Each event of `observable` returns to the KIV top, for as long as `owner` lives.
    template <class T>
    static engine::rx::Observable<T> SetSubscribeReturnToMiniGameMenu(engine::rx::Observable<T> observable,
                                                                     engine::Component& owner) {
        observable.Subscribe([](const T&) { ReturnToMiniGameMenu(); }).AddTo(owner.disposables());
        return observable;
    }
    static engine::rx::Observable<engine::rx::Unit> SetSubscribeReturnToMiniGameMenu(engine::ui::Button& button);
    // The NextTap scene's tap-to-continue view, bound for as long as `owner` lives: a tap
    // closes it, and its close traces "back to the KIV top" under `traceTopic` and returns
    // there. Null, with a warning naming `ownerName`, when the scene has no such view.
    static NextTapUIView* BindNextTap(engine::Component& owner, const char* ownerName, const char* traceTopic);

    // The coins a score earns: score × kaneeMult × (rank × pomLvCoef + 1), kept
    // within [0, 999999] and rounded on its first decimal.
    static int CalcAcquireKanee(int score, float kaneeMult, float pomLvCoef);
    // The same from a raw value already computed (the rounding and clamping alone).
    static int RoundKanee(float raw);
    // Adds the reward to the player's coins and writes the item record.
    static void StoreKanee(int kanee);

    // Image alpha 0 and the child "Text" label disabled, where present.
    static void SetInvisibleButton(engine::ui::Button& button);

private:
    static inline bool _enableTouchInGame = true;
};
