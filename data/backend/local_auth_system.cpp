/*
 * Chooses the user id at construction, from the preferences when the key exists and otherwise from
 * the platform. The authorised flag is set last, so whoever reacts to it finds the id in place.
 */
#include "data/backend/local_auth_system.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/save/preferences.h"

LocalAuthSystem::LocalAuthSystem() {
    if (engine::Preferences::HasKey(_USER_ID_PREFS_KEY)) {
        _userID = engine::Preferences::GetString(_USER_ID_PREFS_KEY);
    } else {
        // The device id is not written to the preferences here.
        _userID = CreateUserId();
    }
    _autorized.SetValue(true);
}

std::string LocalAuthSystem::CreateUserId() {
    engine::IPlatform* p = engine::Platform::Current();
    return p != nullptr ? p->deviceUniqueIdentifier() : std::string();
}

void LocalAuthSystem::SignOut() {
    if (!_autorized.value()) return;
    engine::Preferences::DeleteKey(_USER_ID_PREFS_KEY);
    if (!engine::Preferences::Save()) engine::Log::Dev("LocalAuthSystem: the preferences could not be saved");
}

void LocalAuthSystem::Dispose() { _userID.clear(); }
