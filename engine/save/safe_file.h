// Crash-safe file primitives shared by the save files and the preferences.
//
// A write goes to a temporary file in the same folder, is flushed to disk,
// renamed over the target and the folder is flushed (and so is the parent of
// every folder the write created): after a crash at any instant the target
// holds either its old or its new bytes, and once the call returns true the new
// bytes survive a crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SafeFile {
public:
    enum class ReadStatus { Ok, Missing, Error };

    // What identifies one version of a file on disk (to notice outside changes).
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    // A plain file name that stays inside its folder: not empty, no path
    // separator, no "..", no NUL, not starting with '.' (temporary files do).
    static bool IsValidName(std::string_view name);

    // Creates folder and its missing parents, each made durable (its parent
    // flushed); false, with the reason, when it is not a folder afterwards.
    static bool CreateFolder(const std::filesystem::path& folder, std::string& error);
    // Whether a file can be created in the existing folder: one is made and
    // removed again, with nothing flushed (false, with the reason, when not).
    static bool CanCreateFiles(const std::filesystem::path& folder, std::string& error);

    // Only a regular file is read; anything else at the path is an Error.
    static ReadStatus Read(const std::filesystem::path& path, std::string& out);
    static Stamp StampOf(const std::filesystem::path& path);

    // One file of WriteAllAtomically: the request, then its outcome.
    struct Write {
        std::string name;
        std::string bytes;
        unsigned mode = 0644;
        bool written = false;
        std::string error;  // why not, when not written
    };

    // Replaces folder/name with bytes (a new file gets `mode`, less the umask);
    // creates the folder when needed. On failure the old file is untouched and
    // `error` says why.
    static bool WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                                const std::string& bytes, std::string& error, unsigned mode = 0644);
    // As WriteAtomically for several files of one folder, flushed together: every
    // temporary file is written, all are flushed to disk, renamed, and the folder
    // is flushed once. Each Write tells its own outcome; one that fails leaves its
    // old file untouched and does not stop the others. A name given twice fails
    // its second Write. True when every file was written.
    static bool WriteAllAtomically(const std::filesystem::path& folder, std::vector<Write>& writes);

    // Renames folder/name to the first free "<stem>.unreadable-N<ext>"; returns
    // the new name, none when the rename failed.
    static std::optional<std::string> MoveAside(const std::filesystem::path& folder, const std::string& name);
    // Writes a copy of folder/name's bytes under the first free
    // "<stem>.unreadable-N<ext>" (the file itself stays); none on failure.
    static std::optional<std::string> CopyAside(const std::filesystem::path& folder, const std::string& name);

    // The temporary file used while writing `name`.
    static std::string TempNameFor(const std::string& name) { return "." + name + ".tmp"; }
};

}  // namespace engine
