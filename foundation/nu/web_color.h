// Named colours for default editor and debug drawing colours: the usual web
// colour keywords, each 8-bit sRGB channel divided by 255, alpha 1. The table
// has no white, spells only lightgrey with an e, and keeps the name
// `chocorlate` for chocolate, because data and callers use these names.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/color.h"

// X(name, r, g, b) for every colour, in table order.
#define POM_WEB_COLOR_TABLE(X) \
    X(pink, 255, 192, 203) \
    X(mistyrose, 255, 228, 225) \
    X(red, 255, 0, 0) \
    X(crimson, 220, 20, 60) \
    X(darkred, 139, 0, 0) \
    X(brown, 165, 42, 42) \
    X(sienna, 160, 82, 45) \
    X(saddlebrown, 139, 69, 19) \
    X(indianred, 205, 92, 92) \
    X(rosybrown, 188, 143, 143) \
    X(lightcoral, 240, 128, 128) \
    X(salmon, 250, 128, 114) \
    X(darksalmon, 233, 150, 122) \
    X(coral, 255, 127, 80) \
    X(tomato, 255, 99, 71) \
    X(sandybrown, 244, 164, 96) \
    X(lightsalmon, 255, 160, 122) \
    X(chocorlate, 210, 105, 30) \
    X(orangered, 255, 69, 0) \
    X(orange, 255, 165, 0) \
    X(darkorange, 255, 140, 0) \
    X(tan, 210, 180, 140) \
    X(peachpuff, 255, 218, 185) \
    X(bisque, 255, 228, 196) \
    X(moccasin, 255, 228, 181) \
    X(navajowhite, 255, 222, 173) \
    X(wheat, 245, 222, 179) \
    X(burlywood, 222, 184, 135) \
    X(darkgoldenrod, 184, 134, 11) \
    X(goldenrod, 218, 165, 32) \
    X(gold, 255, 215, 0) \
    X(yellow, 255, 255, 0) \
    X(lightgoldenrodyellow, 250, 250, 210) \
    X(palegoldenrod, 238, 232, 170) \
    X(khaki, 240, 230, 140) \
    X(darkkhaki, 189, 183, 107) \
    X(blanchedalmond, 255, 235, 205) \
    X(lightyellow, 255, 255, 224) \
    X(cornsilk, 255, 248, 220) \
    X(antiquewhite, 250, 235, 215) \
    X(papayawhip, 255, 239, 213) \
    X(lemonchiffon, 255, 250, 205) \
    X(beige, 245, 245, 220) \
    X(oldlace, 253, 245, 230) \
    X(lightcyan, 224, 255, 255) \
    X(aliceblue, 240, 248, 255) \
    X(whitesmoke, 245, 245, 245) \
    X(lavenderblush, 255, 240, 245) \
    X(floralwhite, 255, 250, 240) \
    X(mintcream, 245, 255, 250) \
    X(ghostwhite, 248, 248, 255) \
    X(honeydew, 240, 255, 240) \
    X(seashell, 255, 245, 238) \
    X(ivory, 255, 255, 240) \
    X(azure, 240, 255, 255) \
    X(snow, 255, 250, 250) \
    X(gainsboro, 220, 220, 220) \
    X(lightgrey, 211, 211, 211) \
    X(silver, 192, 192, 192) \
    X(darkgray, 169, 169, 169) \
    X(lightslategray, 119, 136, 153) \
    X(slategray, 112, 128, 144) \
    X(gray, 128, 128, 128) \
    X(dimgray, 105, 105, 105) \
    X(darkslategray, 47, 79, 79) \
    X(black, 0, 0, 0) \
    X(lawngreen, 124, 252, 0) \
    X(greenyellow, 173, 255, 47) \
    X(chartreuse, 127, 255, 0) \
    X(lime, 0, 255, 0) \
    X(limegreen, 50, 205, 50) \
    X(yellowgreen, 154, 205, 50) \
    X(olive, 128, 128, 0) \
    X(olivedrab, 107, 142, 35) \
    X(darkolivegreen, 85, 107, 47) \
    X(forestgreen, 34, 139, 34) \
    X(darkgreen, 0, 100, 0) \
    X(green, 0, 128, 0) \
    X(seagreen, 46, 139, 87) \
    X(mediumseagreen, 60, 179, 113) \
    X(darkseagreen, 143, 188, 143) \
    X(lightgreen, 144, 238, 144) \
    X(palegreen, 152, 251, 152) \
    X(springgreen, 0, 255, 127) \
    X(mediumspringgreen, 0, 250, 154) \
    X(teal, 0, 128, 128) \
    X(darkcyan, 0, 139, 139) \
    X(lightseagreen, 32, 178, 170) \
    X(mediumaquamarine, 102, 205, 170) \
    X(cadetblue, 95, 158, 160) \
    X(steelblue, 70, 130, 180) \
    X(aquamarine, 127, 255, 212) \
    X(powderblue, 176, 224, 230) \
    X(paleturquoise, 175, 238, 238) \
    X(lightblue, 173, 216, 230) \
    X(lightsteelblue, 176, 196, 222) \
    X(skyblue, 135, 206, 235) \
    X(lightskyblue, 135, 206, 250) \
    X(mediumturquoise, 72, 209, 204) \
    X(turquoise, 64, 224, 208) \
    X(darkturquoise, 0, 206, 209) \
    X(aqua, 0, 255, 255) \
    X(cyan, 0, 255, 255) \
    X(deepskyblue, 0, 191, 255) \
    X(dodgerblue, 30, 144, 255) \
    X(cornflowerblue, 100, 149, 237) \
    X(royalblue, 65, 105, 225) \
    X(blue, 0, 0, 255) \
    X(mediumblue, 0, 0, 205) \
    X(navy, 0, 0, 128) \
    X(darkblue, 0, 0, 139) \
    X(midnightblue, 25, 25, 112) \
    X(darkslateblue, 72, 61, 139) \
    X(mediumslateblue, 123, 104, 238) \
    X(slateblue, 106, 90, 205) \
    X(darkorchid, 153, 50, 204) \
    X(darkviolet, 148, 0, 211) \
    X(blueviolet, 138, 43, 226) \
    X(mediumorchid, 186, 85, 211) \
    X(plum, 221, 160, 221) \
    X(lavender, 230, 230, 250) \
    X(thistle, 216, 191, 216) \
    X(orchid, 218, 112, 214) \
    X(magenta, 255, 0, 255) \
    X(violet, 238, 130, 238) \
    X(indigo, 75, 0, 130) \
    X(darkmagenta, 139, 0, 139) \
    X(purple, 128, 0, 128) \
    X(mediumvioletred, 199, 21, 133) \
    X(deeppink, 255, 20, 147) \
    X(hotpink, 255, 105, 180) \
    X(palevioletred, 219, 112, 147) \
    X(lightpink, 255, 182, 193)

// Turns the colour list into one constexpr function per row, and offers the same rows as a table
// that can be walked at run time. Both come from the same macro list, so a name and its value
// cannot drift apart between them. A new row also needs kCount raised: with more rows than kCount
// the array initialiser does not compile, while a kCount that is too large compiles and leaves
// entries with an empty name at the end of the table.
struct WebColor {
    struct Entry {
        // Views the string literal made from the row's name, which lives as long as the program,
        // so an entry can be copied freely and never owns its text.
        std::string_view name;
        engine::Color color;
    };

// The row X(pink, 255, 192, 203) becomes a static function pink() that returns FromBytes(255, 192,
// 203). The row name is used as a function name, so it must be a valid identifier, and a repeated
// name or one that matches another member, such as table, does not compile. Being members, names
// such as tan stay apart from global functions of the same name.
#define POM_WEB_COLOR_ACCESSOR(name, r, g, b) \
    static constexpr engine::Color name() { return FromBytes(r, g, b); }
    // FromBytes may be declared further down, because bodies of member functions are compiled as
    // if the whole class were already known. The rows carry no separators, so whatever the macro
    // expands to has to be complete by itself.
    POM_WEB_COLOR_TABLE(POM_WEB_COLOR_ACCESSOR)
#undef POM_WEB_COLOR_ACCESSOR

    static constexpr int kCount = 133;
    // Every colour with its name, in table order (debug menus, tests).
    static const std::array<Entry, kCount>& table();

private:
    // Expects channels from 0 to 255 and does not clamp. 0 and 255 map exactly to 0 and 1, while
    // 128 gives about 0.50196, slightly more than one half. The result is still sRGB-encoded, as
    // no conversion to linear light takes place.
    static constexpr engine::Color FromBytes(int r, int g, int b) {
        // The casts come before the division because dividing the integers would give 0 for every
        // channel below 255.
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                1.0f};
    }
};
