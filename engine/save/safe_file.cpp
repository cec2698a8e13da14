#include "engine/save/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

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
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        created.clear();
        return true;
    }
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

// One flush of a batch: an open file, or a folder opened for it.
struct Flush {
    int fd = -1;
    std::filesystem::path folder;  // when fd < 0
    int error = 0;                 // errno of the failed flush

    void Run() {
        if (fd >= 0) {
            if (::fsync(fd) != 0) error = errno;
            return;
        }
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0) error = errno;
        if (dir >= 0) ::close(dir);
    }
};

// Flushes issued together, which the disk serves with one cache flush instead of
// one each. Every flush but the first is offered to a thread of its own; the
// caller runs, in order, each one no thread has started and then polls for the
// others (a blocked thread can take milliseconds to be woken on a busy machine,
// and a thread that starts late finds nothing left to do).
struct FlushGroup {
    enum : int { Free, Running, Done };
    std::vector<Flush> flushes;
    std::unique_ptr<std::atomic<int>[]> states;

    bool Claim(std::size_t i) {
        int expected = Free;
        return states[i].compare_exchange_strong(expected, Running);
    }
    void RunIfFree(std::size_t i) {
        if (!Claim(i)) return;
        flushes[i].Run();
        states[i].store(Done, std::memory_order_release);
    }
};

void RunFlushes(std::vector<Flush>& flushes) {
    if (flushes.empty()) return;
    if (flushes.size() == 1) {
        flushes.front().Run();
        return;
    }
    auto group = std::make_shared<FlushGroup>();
    group->flushes = std::move(flushes);
    const std::size_t n = group->flushes.size();
    group->states = std::make_unique<std::atomic<int>[]>(n);
    for (std::size_t i = 0; i < n; ++i) group->states[i].store(FlushGroup::Free);
    for (std::size_t i = 1; i < n; ++i) {
        try {
            std::thread([group, i] { group->RunIfFree(i); }).detach();
        } catch (const std::system_error&) {
            break;  // run here below
        }
    }
    for (std::size_t i = 0; i < n; ++i) group->RunIfFree(i);
    for (std::size_t i = 0; i < n; ++i) {
        while (group->states[i].load(std::memory_order_acquire) != FlushGroup::Done) std::this_thread::yield();
    }
    flushes = group->flushes;  // the outcomes; late threads only find their flush taken
}

// The flushes that make each folder in `created` durable: its parent's.
void AddParentFlushes(const std::vector<std::filesystem::path>& created, std::vector<Flush>& flushes) {
    for (const auto& made : created) {
        Flush f;
        f.folder = made.has_parent_path() ? made.parent_path() : std::filesystem::path(".");
        flushes.push_back(std::move(f));
    }
}

// Flushes the parent of each folder in `created`, all at once.
bool SyncParents(const std::vector<std::filesystem::path>& created) {
    std::vector<Flush> flushes;
    AddParentFlushes(created, flushes);
    RunFlushes(flushes);
    for (const Flush& f : flushes) {
        if (f.error != 0) {
            errno = f.error;
            return false;
        }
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
        const auto flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
        int fd = ::open(temp.c_str(), flags, static_cast<mode_t>(w.mode));
        if (fd < 0 && errno == EEXIST) {
            ::unlink(temp.c_str());  // a leftover keeps its old mode (or is not a file at all)
            fd = ::open(temp.c_str(), flags, static_cast<mode_t>(w.mode));
        }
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
    // The temporary files and the parents of the folders made here are flushed
    // together.
    std::vector<Flush> flushes;
    std::vector<std::size_t> flushOf(writes.size(), 0);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (fds[i] < 0) continue;
        flushOf[i] = flushes.size();
        flushes.push_back(Flush{fds[i], {}, 0});
    }
    const std::size_t firstParent = flushes.size();
    AddParentFlushes(created, flushes);
    RunFlushes(flushes);
    int parentError = 0;
    for (std::size_t f = firstParent; f < flushes.size() && parentError == 0; ++f) parentError = flushes[f].error;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (fds[i] < 0) continue;
        Write& w = writes[i];
        const int flushError = flushes[flushOf[i]].error;
        bool ok = flushError == 0;
        if (!ok) {
            errno = flushError;
            w.error = Errno("fsync");
        }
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

    // The renames are durable only once the folder is flushed (a folder made here
    // is, its parent having been flushed above).
    std::string syncError;
    if (!FsyncPath(folder, O_RDONLY | O_DIRECTORY)) syncError = Errno("fsync folder");
    if (syncError.empty() && parentError != 0) {
        errno = parentError;
        syncError = Errno("fsync parent folder");
    }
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
