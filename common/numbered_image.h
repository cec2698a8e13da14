// A picture that shows one of its numbered images, such as one digit of a
// counter. The menus' image controller is one; the result screen's digits
// name only this.
#pragma once

#include "engine/core/object.h"

class NumberedImage : public engine::Component {
public:
    // Shows picture `no`; a number outside the list leaves the picture as it is.
    virtual void Change(int no) = 0;
    virtual unsigned int imageNo() const = 0;
};
