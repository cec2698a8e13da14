// A writer process killed at random moments must leave every save file
// readable, holding the values from before or after the write it was in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"

namespace engine {
namespace {

constexpr int kTrials = 1000;
constexpr int kMaxWrites = 400;       // the child stops by itself after this many
constexpr unsigned kMaxDelayUs = 3000;  // a write with its fsyncs takes about 1 ms
const char* const kFiles[] = {"a.json", "b.json"};

struct Progress {
    std::atomic<int> started;
    std::atomic<int> done;  // the last write that returned
};

// Write n (n >= 1) goes to file n % 2 and changes a few keys with one SaveAll;
// the string's length varies so a torn write would show.
SaveStorage::ValueMap WriteNumber(int n) {
    return {{"seq", n},
            {"slot/" + std::to_string(n % 5), std::string(static_cast<std::size_t>(n * 37 % 300), 'a' + n % 26)},
            {"flag", n % 3 == 0}};
}

// Whether write n goes to file f: alone to file n % 2, or batched to both (the
// files flushed together).
bool Writes(bool batched, int n, int f) { return batched || n % 2 == f; }

// expected[f][n]: file f's contents after writes 0..n.
std::vector<std::vector<SaveStorage::ValueMap>> ExpectedStates(bool batched) {
    std::vector<std::vector<SaveStorage::ValueMap>> expected(2);
    SaveStorage::ValueMap cur[2] = {{{"seq", 0}, {"init", "a"}}, {{"seq", 0}, {"init", "b"}}};
    for (int n = 0; n <= kMaxWrites; ++n) {
        for (int f = 0; f < 2 && n > 0; ++f) {
            if (!Writes(batched, n, f)) continue;
            for (auto& [k, v] : WriteNumber(n)) cur[f].insert_or_assign(k, v);
        }
        expected[0].push_back(cur[0]);
        expected[1].push_back(cur[1]);
    }
    return expected;
}

[[noreturn]] void RunWriter(const std::filesystem::path& folder, Progress* progress, bool batched) {
    SaveStorage storage(folder);
    progress->started.store(1);
    for (int n = 1; n <= kMaxWrites; ++n) {
        if (batched) {
            bool saved[2] = {false, false};
            {
                SaveStorage::Batch batch(storage);
                for (int f = 0; f < 2; ++f) {
                    batch.SaveAll(kFiles[f], WriteNumber(n), [&saved, f](bool ok) { saved[f] = ok; });
                }
            }
            if (!saved[0] || !saved[1]) _exit(2);
        } else if (!storage.SaveAll(kFiles[n % 2], WriteNumber(n))) {
            _exit(2);
        }
        progress->done.store(n);
    }
    _exit(0);
}

class SaveCrashTest : public ::testing::TestWithParam<bool> {};

TEST_P(SaveCrashTest, KilledWriterLeavesOldOrNewContents) {
    const bool batched = GetParam();
    const int trials = batched ? kTrials / 2 : kTrials;
    ScopedLogCapture quiet;
    ScopedTempFolder tmp("pom-crash");
    const auto folder = tmp.path() / "save";
    const auto expected = ExpectedStates(batched);
    std::string initial[2];
    {
        ScopedTempFolder prep("pom-crash-prep");
        SaveStorage setup(prep.path());
        for (int f = 0; f < 2; ++f) {
            ASSERT_TRUE(setup.SaveAll(kFiles[f], expected[f][0]));
            std::ifstream in(prep.path() / kFiles[f], std::ios::binary);
            initial[f].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }

    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};

    std::mt19937 rng(0x5a7e);
    std::uniform_int_distribution<unsigned> delay(0, kMaxDelayUs);
    int killedMidStream = 0;
    int writesSeen = 0;
    for (int trial = 0; trial < trials; ++trial) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (int f = 0; f < 2; ++f) std::ofstream(folder / kFiles[f], std::ios::binary) << initial[f];
        progress->started.store(0);
        progress->done.store(0);
        const unsigned waitUs = delay(rng);

        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunWriter(folder, progress, batched);

        for (int spin = 0; spin < 200000 && progress->started.load() == 0; ++spin) ::usleep(5);
        ::usleep(waitUs);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "trial " << trial;

        const int n = progress->done.load();
        if (WIFSIGNALED(status) && n < kMaxWrites) ++killedMidStream;
        writesSeen += n;
        SaveStorage reader(folder);
        for (int f = 0; f < 2; ++f) {
            auto loaded = reader.LoadAll(kFiles[f]);
            ASSERT_TRUE(loaded.completed) << "trial " << trial << " file " << kFiles[f];
            const auto& before = expected[f][static_cast<std::size_t>(n)];
            const auto& after = expected[f][static_cast<std::size_t>(std::min(n + 1, kMaxWrites))];
            EXPECT_TRUE(loaded.values == before || loaded.values == after)
                << "trial " << trial << " file " << kFiles[f] << " after write " << n;
        }
        // A temporary file left by the kill does not disturb the next writer.
        if (trial % 50 == 0) {
            ASSERT_TRUE(reader.Save(kFiles[0], "seq", -1));
            EXPECT_EQ(SaveStorage(folder).LoadAs<std::int32_t>(kFiles[0], "seq").value, -1);
        }
        if (::testing::Test::HasFailure()) break;
    }
    ::munmap(shared, sizeof(Progress));
    EXPECT_GT(killedMidStream, trials / 2);
    // Some kills land after writes; how many depends on the machine's load.
    EXPECT_GT(writesSeen, 0);
    RecordProperty("writes", writesSeen);
}

INSTANTIATE_TEST_SUITE_P(AloneAndBatched, SaveCrashTest, ::testing::Bool());

}  // namespace
}  // namespace engine
