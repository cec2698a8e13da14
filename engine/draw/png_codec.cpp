#include "engine/draw/png_codec.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::draw {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PixelBuffer& image) {
    const auto w = static_cast<std::size_t>(image.width());
    const auto h = static_cast<std::size_t>(image.height());
    std::vector<std::uint8_t> raw;
    raw.reserve(h * (w * 4 + 1));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        const std::uint8_t* row = image.bytes() + y * w * 4;
        raw.insert(raw.end(), row, row + w * 4);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const PixelBuffer& image, std::string* error) {
    if (image.empty()) return Fail(error, "the image is empty");
    std::vector<std::uint8_t> data = EncodePng(image);
    std::ofstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot write " + path);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!f) return Fail(error, "cannot write " + path);
    return true;
}

bool DecodePng(const std::vector<std::uint8_t>& data, PixelBuffer& out, std::string* error) {
    if (data.size() < kSignature.size() || std::memcmp(data.data(), kSignature.data(), kSignature.size()) != 0)
        return Fail(error, "not a PNG file");
    std::size_t pos = kSignature.size();
    std::uint32_t w = 0, h = 0;
    int channels = 0;
    std::vector<std::uint8_t> packed;
    bool seenHeader = false, seenEnd = false;
    while (pos + 12 <= data.size() && !seenEnd) {
        const std::uint32_t len = GetU32(&data[pos]);
        if (len > data.size() - pos - 12) return Fail(error, "truncated chunk");
        const char* type = reinterpret_cast<const char*>(&data[pos + 4]);
        const std::uint8_t* body = &data[pos + 8];
        uLong crc = crc32(crc32(0L, Z_NULL, 0), &data[pos + 4], len + 4);
        if (crc != GetU32(body + len)) return Fail(error, "bad chunk checksum");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) return Fail(error, "bad header");
            w = GetU32(body);
            h = GetU32(body + 4);
            if (body[8] != 8 || (body[9] != 6 && body[9] != 2) || body[12] != 0)
                return Fail(error, "only 8-bit RGB/RGBA PNGs without interlace are read");
            channels = body[9] == 6 ? 4 : 3;
            if (w == 0 || h == 0 || w > 16384 || h > 16384) return Fail(error, "bad image size");
            seenHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            seenEnd = true;
        }
        pos += 12 + len;
    }
    if (!seenHeader || !seenEnd) return Fail(error, "missing header or end chunk");
    const std::size_t stride = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(h) * (stride + 1));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return Fail(error, "bad image data");

    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    out.Reset(static_cast<int>(w), static_cast<int>(h));
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* line = &raw[y * (stride + 1)];
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(channels) ? cur[i - static_cast<std::size_t>(channels)] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<std::size_t>(channels) ? prev[i - static_cast<std::size_t>(channels)] : 0;
            int v = line[1 + i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += Paeth(a, b, c); break;
                default: return Fail(error, "unknown row filter");
            }
            cur[i] = static_cast<std::uint8_t>(v);
        }
        std::uint8_t* dst = out.bytes() + y * static_cast<std::size_t>(w) * 4;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* s = &cur[x * static_cast<std::size_t>(channels)];
            dst[x * 4 + 0] = s[0];
            dst[x * 4 + 1] = s[1];
            dst[x * 4 + 2] = s[2];
            dst[x * 4 + 3] = channels == 4 ? s[3] : 255;
        }
        std::swap(prev, cur);
    }
    return true;
}

bool ReadPng(const std::string& path, PixelBuffer& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot read " + path);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(data, out, error);
}

}  // namespace engine::draw
