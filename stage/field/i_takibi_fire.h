// What a shot-target controller orders a bonfire: put its fire out. The stage's
// bonfire implements it.
#pragma once

class ITakibiFire {
public:
    virtual ~ITakibiFire() = default;
    virtual void DeleteFire() = 0;
};
