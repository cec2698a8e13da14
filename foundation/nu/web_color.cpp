/*
 * Expands the colour list into one static array that pairs each name with its accessor's value.
 */
#include "foundation/nu/web_color.h"

const std::array<WebColor::Entry, WebColor::kCount>& WebColor::table() {
#define POM_WEB_COLOR_ENTRY(name, r, g, b) Entry{#name, name()},
    static const std::array<Entry, kCount> entries{{POM_WEB_COLOR_TABLE(POM_WEB_COLOR_ENTRY)}};
#undef POM_WEB_COLOR_ENTRY
    return entries;
}
