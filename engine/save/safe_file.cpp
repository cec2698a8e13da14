#include "engine/save/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace engine {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FsyncPath(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool SafeFile::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

SafeFile::ReadStatus SafeFile::Read(const std::filesystem::path& path, std::string& out) {
    // Non-blocking, and checked on the open descriptor: a FIFO or device at the
    // path is refused instead of waiting for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Error;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadStatus::Error;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return ReadStatus::Error;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(bytes);
    return ReadStatus::Ok;
}

SafeFile::Stamp SafeFile::StampOf(const std::filesystem::path& path) {
    struct stat st {};
    Stamp s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

namespace {

// Creates folder and its missing parents; `created` gets the folders made,
// outermost first.
bool MakeFolders(const std::filesystem::path& folder, std::vector<std::filesystem::path>& created, std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, ec) && !ec; p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    ec.clear();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    created.assign(missing.rbegin(), missing.rend());
    return true;
}

// Starts writing the file's pages without waiting, so the flushes of several
// files that follow mostly share one disk commit. Only a hint: the flush itself
// is what makes the bytes durable.
void StartWriteBack(int fd) {
#ifdef __linux__
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

// Flushes the parent of each folder in `created` (outermost first).
bool SyncParents(const std::vector<std::filesystem::path>& created) {
    for (const auto& made : created) {
        const auto parent = made.has_parent_path() ? made.parent_path() : std::filesystem::path(".");
        if (!FsyncPath(parent, O_RDONLY | O_DIRECTORY)) return false;
    }
    return true;
}

}  // namespace

bool SafeFile::CreateFolder(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> created;
    if (!MakeFolders(folder, created, error)) return false;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = ec ? ec.message() : "it is not a folder";
        return false;
    }
    if (!SyncParents(created)) {
        error = Errno("fsync parent folder");
        return false;
    }
    return true;
}

bool SafeFile::CanCreateFiles(const std::filesystem::path& folder, std::string& error) {
    const auto probe = folder / TempNameFor("write-check");
    ::unlink(probe.c_str());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Errno("create a file");
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool SafeFile::WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                               const std::string& bytes, std::string& error, unsigned mode) {
    std::vector<Write> one(1);
    one.front().name = name;
    one.front().bytes = bytes;
    one.front().mode = mode;
    if (WriteAllAtomically(folder, one)) return true;
    error = one.front().error;
    return false;
}

bool SafeFile::WriteAllAtomically(const std::filesystem::path& folder, std::vector<Write>& writes) {
    for (Write& w : writes) {
        w.written = false;
        w.error.clear();
    }
    if (writes.empty()) return true;
    std::vector<std::filesystem::path> created;
    std::string folderError;
    if (!MakeFolders(folder, created, folderError)) {
        for (Write& w : writes) w.error = folderError;
        return false;
    }

    // Every temporary file is written before any is flushed.
    std::vector<int> fds(writes.size(), -1);
    std::set<std::string> names;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        Write& w = writes[i];
        if (!names.insert(w.name).second) {
            w.error = "\"" + w.name + "\" is written twice at once";
            continue;
        }
        const auto temp = folder / TempNameFor(w.name);
        ::unlink(temp.c_str());  // a leftover keeps its old mode (or is not a file at all)
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(w.mode));
        if (fd < 0) {
            w.error = Errno("open temporary file");
            continue;
        }
        if (!WriteAll(fd, w.bytes)) {
            w.error = Errno("write");
            ::close(fd);
            ::unlink(temp.c_str());
            continue;
        }
        StartWriteBack(fd);
        fds[i] = fd;
    }
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (fds[i] < 0) continue;
        Write& w = writes[i];
        bool ok = ::fsync(fds[i]) == 0;
        if (!ok) w.error = Errno("fsync");
        if (::close(fds[i]) != 0 && ok) {
            ok = false;
            w.error = Errno("close");
        }
        if (!ok) {
            ::unlink((folder / TempNameFor(w.name)).c_str());
            fds[i] = -1;
        }
    }
    // Only flushed files take their names.
    std::vector<Write*> renamed;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (fds[i] < 0) continue;
        Write& w = writes[i];
        const auto temp = folder / TempNameFor(w.name);
        if (::rename(temp.c_str(), (folder / w.name).c_str()) != 0) {
            w.error = Errno("rename");
            ::unlink(temp.c_str());
            continue;
        }
        renamed.push_back(&w);
    }
    if (renamed.empty()) return false;

    // The renames are durable only once the folder is flushed, and a folder made
    // here only once its parent is.
    std::string syncError;
    if (!FsyncPath(folder, O_RDONLY | O_DIRECTORY)) syncError = Errno("fsync folder");
    if (syncError.empty() && !SyncParents(created)) syncError = Errno("fsync parent folder");
    for (Write* w : renamed) {
        if (syncError.empty()) {
            w->written = true;
        } else {
            w->error = syncError;
        }
    }
    return syncError.empty() && renamed.size() == writes.size();
}

namespace {

// The first "<stem>.unreadable-N<ext>" that does not exist yet.
std::optional<std::string> FreeAsideName(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path p(name);
    const std::string stem = p.has_extension() ? p.stem().string() : name;
    const std::string ext = p.has_extension() ? p.extension().string() : std::string();
    for (int n = 1; n < 100000; ++n) {
        std::string aside = stem + ".unreadable-" + std::to_string(n) + ext;
        std::error_code ec;
        if (std::filesystem::exists(folder / aside, ec) || ec) continue;
        return aside;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SafeFile::MoveAside(const std::filesystem::path& folder, const std::string& name) {
    auto aside = FreeAsideName(folder, name);
    if (!aside) return std::nullopt;
    if (::rename((folder / name).c_str(), (folder / *aside).c_str()) != 0) return std::nullopt;
    FsyncPath(folder, O_RDONLY | O_DIRECTORY);
    return aside;
}

std::optional<std::string> SafeFile::CopyAside(const std::filesystem::path& folder, const std::string& name) {
    std::string bytes;
    if (Read(folder / name, bytes) != ReadStatus::Ok) return std::nullopt;
    auto aside = FreeAsideName(folder, name);
    std::string error;
    if (!aside || !WriteAtomically(folder, *aside, bytes, error)) return std::nullopt;
    return aside;
}

}  // namespace engine
