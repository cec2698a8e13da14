// An object on a loop part that returns to its first state each time its part is
// placed: at the start, when the part is appended and at each warp.
#pragma once

class IRelocatable {
public:
    virtual ~IRelocatable() = default;
    virtual void Relocate() = 0;
};
