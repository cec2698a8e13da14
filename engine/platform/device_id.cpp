/*
 * Gives the device a random id that stays the same between runs. LoadOrCreate returns the stored
 * line if IsUuid accepts it, and otherwise makes a new id and tries to store it. It returns an id
 * on each path, so a filled error means only that the id was not saved.
 */
#include "engine/core/app_folders.h"
#include "engine/platform/device_id.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/save/safe_file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "device_id";

// random_device yields 32-bit values on common platforms, so two draws fill the 64 bits.
std::uint64_t SystemRandom() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ static_cast<std::uint64_t>(rd());
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

DeviceIdStore::DeviceIdStore(std::string folder, RandomFn random)
    : _folder(folder.empty() ? DefaultFolder() : std::move(folder)),
      _random(random ? std::move(random) : RandomFn(SystemRandom)) {}

std::string DeviceIdStore::DefaultFolder() { return AppFolders::ConfigFolder().string(); }

std::string DeviceIdStore::filePath() const {
    // Without this an empty folder would give the relative path "device_id", in the working
    // directory.
    if (_folder.empty()) return {};
    return (std::filesystem::path(_folder) / kFileName).string();
}

std::string DeviceIdStore::MakeUuid(const RandomFn& random) {
    std::uint64_t hi = random(), lo = random();
    // Bits 12 to 15 of hi are printed as digit 12, the first of the third group.
    hi = (hi & ~0xF000ull) | 0x4000ull;                                // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;          // variant 10
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // i counts hex digits, not characters, so the hyphens land at positions 8, 13, 18 and 23,
        // where IsUuid looks for them.
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        std::uint64_t word = i < 16 ? hi : lo;
        // Highest digit first: the shift runs from 60 down to 0 for hi, then again for lo.
        int shift = 60 - 4 * (i % 16);
        out += kHex[(word >> shift) & 0xF];
    }
    return out;
}

// Tests the shape only; version and variant are not looked at, and upper-case hex is refused.
bool DeviceIdStore::IsUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string DeviceIdStore::LoadOrCreate(std::string* error) {
    SetError(error, {});
    const std::string path = filePath();
    if (!path.empty()) {
        // Only a regular file is read: a FIFO or device there would block the start.
        std::string bytes;
        if (SafeFile::Read(path, bytes) == SafeFile::ReadStatus::Ok) {
            // Without a newline, find returns npos and the whole content is taken.
            std::string stored = bytes.substr(0, bytes.find('\n'));
            if (IsUuid(stored)) return stored;
        }
    }

    std::string id = MakeUuid(_random);
    if (path.empty()) {
        SetError(error, "no config folder for the device id (XDG_CONFIG_HOME and HOME unset)");
        return id;
    }
    // Written beside the final name, flushed to disk and renamed, so a torn write
    // never leaves a half id that would be replaced on the next start.
    std::string why;
    if (!SafeFile::WriteAtomically(_folder, kFileName, id + "\n", why, 0600)) {
        SetError(error, "cannot store the device id in " + path + ": " + why);
    }
    return id;
}

}  // namespace engine
