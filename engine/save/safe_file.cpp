#include "engine/save/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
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

bool SafeFile::WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                               const std::string& bytes, std::string& error, unsigned mode) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const auto target = folder / name;
    const auto temp = folder / TempNameFor(name);
    ::unlink(temp.c_str());  // a leftover keeps its old mode (or is not a file at all)
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        error = Errno("open temporary file");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Errno("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Errno("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno("close");
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = Errno("rename");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder itself is flushed.
    if (!FsyncPath(folder, O_RDONLY | O_DIRECTORY)) {
        error = Errno("fsync folder");
        return false;
    }
    return true;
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
