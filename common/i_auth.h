// The user identity as the rest of the game sees it.
#pragma once

#include <string>

class IAuth {
public:
    virtual ~IAuth() = default;
    virtual const std::string& userId() const = 0;
    virtual void SignOut() = 0;
};
