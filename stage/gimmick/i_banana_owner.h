// The one that dropped a banana (the thief monkey's bag); told when the player runs into it.
#pragma once

class IBananaOwner {
public:
    virtual ~IBananaOwner() = default;
    virtual void OnHitBanana() = 0;
};
