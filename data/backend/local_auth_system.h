// The local user identity: the id stored in the preferences, else the device's
// unique identifier. Nothing is sent anywhere; the id is never logged.
#pragma once

#include <string>

#include "common/i_auth.h"
#include "engine/rx/reactive_property.h"

class LocalAuthSystem : public IAuth {
public:
    static constexpr const char* _USER_ID_PREFS_KEY = "pl_prefskey_userid";

    struct AuthTaskResult {
        bool success = false;
        std::string message;
    };

    // Chooses the user id and becomes authorised.
    LocalAuthSystem();

    const std::string& userId() const override { return _userID; }
    // Deletes the stored id (when authorised) and saves the preferences; the id
    // in memory stays.
    void SignOut() override;
    // Clears the id.
    virtual void Dispose();

    const engine::rx::IReadOnlyReactiveProperty<bool>& authorized() const { return _autorized; }
    // The device's unique identifier (empty without a platform).
    static std::string CreateUserId();

private:
    engine::rx::ReactiveProperty<bool> _autorized{false};
    std::string _userID;
};
