/*
 * Moves pixel buffers to and from PNG files with libpng's simplified API, in which one png_image
 * struct carries size, format and error message through the calls.
 */
#include "engine/draw/png_codec.h"

#include <png.h>

#include <cstring>

namespace engine::draw {

bool WritePng(const std::string& path, const PixelBuffer& image, std::string* error) {
    if (image.empty()) {
        if (error) *error = path + ": the image is empty";
        return false;
    }
    png_image png;
    // libpng needs the struct zeroed and its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows from the top, which is how PixelBuffer stores
    // them.
    if (png_image_write_to_file(&png, path.c_str(), 0, image.bytes(), 0, nullptr) == 0) {
        if (error) *error = path + ": cannot write (" + png.message + ")";
        png_image_free(&png);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PixelBuffer& out, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        if (error) *error = path + ": cannot read (" + png.message + ")";
        return false;
    }
    // The output format has to be chosen between the begin and finish calls.
    png.format = PNG_FORMAT_RGBA;
    // Decodes into a local buffer so that a failure halfway leaves `out` untouched.
    PixelBuffer image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (image.empty() || png_image_finish_read(&png, nullptr, image.bytes(), 0, nullptr) == 0) {
        if (error) *error = path + ": cannot read (" + (image.empty() ? "no pixels" : png.message) + ")";
        png_image_free(&png);
        return false;
    }
    out = std::move(image);
    return true;
}

}  // namespace engine::draw
