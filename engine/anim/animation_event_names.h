// One lasting copy of each animation event function name. Controllers add the
// names of their events as they load, so that handlers bound to those names later
// keep a view of the copy instead of a string of their own.
#pragma once

#include <string_view>

namespace engine {

// A view of the kept copy of `name`, valid for the rest of the process; the copy
// is made on the first call for a name.
std::string_view InternAnimationEventName(std::string_view name);

}  // namespace engine
