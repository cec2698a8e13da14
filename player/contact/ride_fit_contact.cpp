/*
 * Pays a ride fit in a fixed order: the combo, the amount from it, then the event and the effect
 * with that same amount.
 */
#include "player/contact/ride_fit_contact.h"

#include "player/fit/fit_combo_manager.h"
#include "player/fit/i_fit_device_effect.h"
#include "player/ride/i_ride_fit_target.h"
#include "stage/event/game_event_dispatcher.h"

bool RideFitContact::Award(bool isDead, FitComboManager& combo, int happyAmount, GameEventDispatcher* hub,
                           IFitDeviceEffect* effects, engine::Transform* fitEffectPos, engine::Transform* fitTextPos,
                           int* awardedHappy) {
    if (isDead) return false;
    // Raised before the rate is read, so a fit is paid at the combo it makes: with a step at 2,
    // the second fit running already gets that rate.
    combo.AddCombo();
    const int happy = combo.ApplyComboHappyRate(happyAmount);
    if (hub != nullptr) hub->OnNextGetHappy(happy);
    if (effects != nullptr) effects->ShowFitDeviceEffect(fitEffectPos, fitTextPos, happy, combo.curComboNum());
    if (awardedHappy != nullptr) *awardedHappy = happy;
    return true;
}

void RideFitContact::TryCancel(IRideFitTarget* ride, RideFitCancelType cancelType) {
    if (ride != nullptr) ride->Cancel(cancelType);
}
