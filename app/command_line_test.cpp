// The pom binary's command line: bad arguments, data and save folders give a
// message and an exit code (2 usage, 1 runtime) before anything is played;
// good ones run. The README's headless and replay commands run as written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/asset_root.h"
#include "engine/save/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the command could not be started or did not exit normally, and no test
// expects that value.
struct Finished {
    int code = -1;
    std::string output;  // stdout and stderr
};

// The added 2>&1 belongs to the last command of the line, so in "cd / && pom" it is pom's error
// output that joins the pipe.
Finished Shell(const std::string& command) {
    Finished run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads until the command closes its end, so a long output cannot fill the pipe and block it
    // before pclose waits.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code; the code is only valid in it after a normal
    // exit.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep spaces and shell signs in a path unchanged; the path itself must hold no
// single quote.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// The env text stands before the binary in the shell line, so it can hold VAR=value settings or a
// wrapping command such as setpriv.
Finished Pom(const std::string& args, const std::string& env = "") {
    return Shell(env + " " + Quote(POM_BINARY) + " " + args);
}

// A fresh folder for one test, removed with its contents when the test ends.
// Reachable by the unprivileged user the read-only case runs as.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) : _folder("pom_command_line_" + name) {
        // Replaces the folder's mode with 0755: others may list and enter it but not write.
        fs::permissions(_folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    }
    const fs::path& path() const { return _folder.path(); }

private:
    engine::ScopedTempFolder _folder;
};

// The temporary stream is closed at the end of the statement, so the text is written out before a
// test starts the binary.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A file that cannot be opened gives an empty string, so a comparison with the expected text fails
// instead of throwing.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs each row as a process of its own and checks its exit code and a part of its output. The
// rows share one folder, whose contents are checked again after the loop.
TEST(CommandLine, BadInputGivesAMessageAndAnExitCode) {
    const TempFolder folder("bad");
    const fs::path& dir = folder.path();
    // A plain file that rows below give as the save folder, or as the parent of one, which cannot
    // work.
    const fs::path file = dir / "file";
    WriteFile(file, "not a folder");
    // Has input but no end line, so without --frames the run has no length.
    const fs::path noEnd = dir / "no_end.txt";
    WriteFile(noEnd, "5 0 10 10 down\n6 0 10 10 up\n");
    // One frame past 10000000, the longest run that the messages below allow.
    const fs::path lateEnd = dir / "late_end.txt";
    WriteFile(lateEnd, "10000001 end\n");
    // This folder is not made here, so finding it after the loop would mean that a rejected run
    // had created it.
    const std::string data = " --data-dir " + Quote(dir / "data");
    // The message only has to occur somewhere in the output, so a row can hold just the start of a
    // long text. A row that needs no environment leaves env out.
    struct Case {
        std::string args;
        int code;
        std::string message;
        std::string env = "";
    } cases[] = {
        // Numbers out of range.
        {"--headless --frames 99999999999999999999999", 2, "--frames takes a whole number from 0 to 10000000"},
        {"--headless --frames 10000001", 2, "--frames takes a whole number from 0 to 10000000"},
        {"--headless --frames -5", 2, "--frames takes a whole number"},
        {"--headless --frames 1e3", 2, "--frames takes a whole number"},
        {"--headless --frames 5 --seed 99999999999999999999999", 2, "--seed takes a whole number from 0 to"},
        {"--headless --frames 5 --size 8193x720", 2, "each side from 16 to 8192"},
        {"--headless --frames 5 --size 15x720", 2, "each side from 16 to 8192"},
        {"--headless --frames 5 --size 99999999999999999999x720", 2, "each side from 16 to 8192"},
        // Scripts and screenshots.
        {"--headless --frames 5 --script " + Quote(dir), 2, "it is a folder"},
        {"--headless --frames 5 --script " + Quote(dir / "missing.txt"), 2, "cannot read input script"},
        {"--headless --script " + Quote(noEnd), 2, "--headless needs --frames N (or a --script that ends with 'end')"},
        {"--headless --script " + Quote(lateEnd), 2, "ends after frame 10000000"},
        {"--headless", 2, "--headless needs --frames N"},
        {"--headless --frames 10 --screenshot-at 11 --screenshot-out " + Quote(dir / "a.png"), 2,
         "--screenshot-at 11 comes after the last frame (--frames 10)"},
        {"--headless --frames 10 --screenshot-at 5 --screenshot-out " + Quote(dir / "a.jpg"), 2, "must end in .png"},
        {"--headless --frames 10 --screenshot-at 5 --screenshot-out " + Quote(dir / "png"), 2, "must end in .png"},
        // Combinations and --open.
        {"--headless --frames 5 --no-save" + data, 2, "--no-save and --data-dir exclude each other"},
        {"--headless --frames 5 --form Biribiri", 2, "--form needs --open with a stage scene"},
        {"--headless --frames 5 --open ButtonBaseUI", 2,
         "--open cannot open 'ButtonBaseUI'; it opens: KIV_TopUIManager KIV_ThankyouforPlayingUI MiniGameJump HomeUIManager "
         "MiniGameRocket MiniGameKematome MiniGameAhoge MapSelectUIManager MapUIManager ToyUIManager ButtonUIManager "
         "Scenario_01_OP "
         "Scenario_01_ED Scenario_01_1 Scenario_01_2 Scenario_01_3 Scenario_02_OP Scenario_02_ED Scenario_02_1 "
         "Scenario_02_2 Scenario_02_3 Scenario_02_4 StageMap01_00UP "
         "StageMap01_02UP StageMap01_04UP FitStreetMap01_00UP"},
        {"--headless --frames 5 --open LOGO", 2, "--open cannot open 'LOGO'"},
        {"--headless --frames 5 --open StageMap99", 2, "--open: no scene named 'StageMap99'; it opens: KIV_TopUIManager"},
        {"--headless --frames 5 --open StageMap01_00UP --form Super", 2,
         "--form: no form named 'Super'; the forms: Normal Macho Dash Slow Bousui Goumou Biribiri Bakuhatsu Fuwa Pito "
         "Biyon Gyuu Maki"},
        {"--headless --frames 5 --open KIV_TopUIManager --form Macho", 2, "KIV_TopUIManager is no stage"},
        {"--headless --frames 5 --frobnicate", 2, "unknown option '--frobnicate'"},
        // The data folder.
        {"--headless --frames 5 --assets " + Quote(dir), 1,
         "cannot find the game's data (a folder holding Scenes/LOGO.json); looked in:\n  " + dir.string() + "\n"},
        {"--headless --frames 5", 1, "looked in:\n  /nonexistent/assets\n", "POM_ASSETS=/nonexistent/assets"},
        // Save folders that cannot be written.
        {"--headless --frames 5 --data-dir " + Quote(file), 1,
         "cannot keep the save files in '" + file.string() + "': it is not a folder\n"
         "Give a folder that can be written with --data-dir DIR, or play without saving with --no-save."},
        {"--headless --frames 5 --data-dir " + Quote(file / "below"), 1, "cannot keep the save files in"},
        {"--headless --frames 5 --data-dir /proc/pom", 1, "cannot keep the save files in '/proc/pom'"},
        {"--headless --frames 5", 1, "cannot keep the save files in '" + (file / "pom").string() + "'",
         "XDG_DATA_HOME=" + Quote(file)},
    };
    // EXPECT checks let the remaining rows run after a failure, and the streamed arguments tell
    // which row failed.
    for (const Case& c : cases) {
        const Finished run = Pom(c.args, c.env);
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
    // The row that joins --no-save with --data-dir names this folder, and the row asking for frame
    // 11 of 10 names a.png. Neither may exist, as both runs must stop before writing.
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    // The rows that used this file as a save folder must not have replaced or changed it.
    EXPECT_EQ(ReadFile(file), "not a folder");
}

// A folder the user may not write to. Root writes anywhere, so as root the
// run drops to the unprivileged user.
TEST(CommandLine, ReadOnlySaveFolderIsAStartUpError) {
    const TempFolder folder("read_only");
    const fs::path& dir = folder.path();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // Written while the folder still allows it; the text is compared after the run.
    WriteFile(data / "general.json", "{}");
    // Mode 0555 gives nobody write access, so the refusal is the same for the folder's owner and
    // for user 65534.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // An ordinary user needs no wrapper, so the prefix is then empty and pom runs directly.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const Finished run = Pom("--headless --frames 5 --data-dir " + Quote(data), asUser);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("cannot keep the save files in '" + data.string() + "': "), std::string::npos)
        << run.output;
    // The system's own reason has to reach the user, not just the general message checked above.
    EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(data / "general.json"), "{}");
    // Gives the owner write access again, which an ordinary user needs to delete general.json when
    // the folder is cleaned up. The checks above are EXPECTs, so this line is reached even when
    // one fails.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
}

// Three runs that must end with 0: one timed by its script, one at the limits of its options and
// one without saving. The first two share a save folder.
TEST(CommandLine, GoodInputRuns) {
    const TempFolder folder("good");
    const fs::path& dir = folder.path();
    const fs::path script = dir / "ends.txt";
    // Holds a comment line, a press at frame 10, a release at frame 12 and the end at frame 30.
    WriteFile(script, "# recorded input\n10 0 100 100 down\n12 0 100 100 up\n30 end\n");
    const std::string data = " --data-dir " + Quote(dir / "data");

    // The script's end line gives the run's length.
    Finished run = Pom("--headless --trace --script " + Quote(script) + data);
    EXPECT_EQ(run.code, 0) << run.output;
    // Neither --frames nor --seed was given, so the 30 comes from the script and the 1 is the
    // default seed.
    EXPECT_NE(run.output.find("run: headless, seed 1, 30 frames"), std::string::npos) << run.output;
    // Trace lines start with the frame number padded to five digits, so the end at frame 30 reads
    // [00030].
    EXPECT_NE(run.output.find("[00030] run: end"), std::string::npos) << run.output;

    // The seed is 2^64 - 1, the greatest unsigned 64-bit number. A screenshot at frame 10 of 10 is
    // still allowed, while the table above has 11 of 10 refused, and the .PNG name shows that
    // capitals pass the ending check.
    run = Pom("--headless --frames 10 --seed 18446744073709551615 --screenshot-at 10 --screenshot-out " +
              Quote(dir / "shot.PNG") + data);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "shot.PNG"));

    // Without saving, the default save folder is never made.
    run = Pom("--headless --frames 200 --no-save", "XDG_DATA_HOME=" + Quote(dir / "xdg"));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}

// A copy of the binary away from the tree finds the data of the tree it was built from.
TEST(CommandLine, CopiedBinaryFindsItsData) {
    const TempFolder folder("copy");
    const fs::path& dir = folder.path();
    // Only the binary is copied, so the folder beside it has no assets and the search has to go on
    // to the configured paths.
    fs::copy_file(POM_BINARY, dir / "pom");
    // Starting in / keeps the caller's working directory from supplying the data.
    const Finished run = Shell("cd / && " + Quote(dir / "pom") + " --headless --frames 5 --no-save");
    EXPECT_EQ(run.code, 0) << run.output;
    // Checked apart from the exit code, so a reported missing asset fails the test even if the run
    // ended with 0.
    EXPECT_EQ(run.output.find("asset not found"), std::string::npos) << run.output;
}

// The search order, on a made-up install: prefix/bin/pom, prefix/share/pom,
// and a source tree.
TEST(AssetRoot, FoundInOrder) {
    const TempFolder folder("roots");
    const fs::path& dir = folder.path();
    // The search only asks whether the start scene is a regular file, so an empty JSON array is
    // enough to make a folder count as a root.
    auto makeRoot = [](const fs::path& p) {
        fs::create_directories(p / "Scenes");
        WriteFile(p / "Scenes" / "LOGO.json", "[]");
    };
    makeRoot(dir / "prefix/share/pom");
    makeRoot(dir / "src/assets");
    makeRoot(dir / "given");
    fs::create_directories(dir / "prefix/bin");
    // Stays without data; it serves first as the executable's folder and later as a wrong --assets
    // folder.
    fs::create_directories(dir / "empty");
    AssetRootPlaces places;
    places.exeFolder = dir / "prefix/bin";
    places.dataDirFromPrefix = "share";
    // Does not exist, so share/pom can only be found through the executable's prefix.
    places.installedDataDir = "/nonexistent/share";
    places.sourceDir = dir / "src";

    // No assets folder lies in prefix/bin or above it yet, so the walk upwards fails and
    // prefix/bin/../share/pom is the first hit, ahead of the source tree.
    EXPECT_EQ(FindAssetRoot(places).root, (dir / "prefix/share/pom").string());
    makeRoot(dir / "prefix/assets");  // beside the executable's folder comes first
    EXPECT_EQ(FindAssetRoot(places).root, (dir / "prefix/assets").string());
    // From here neither an assets folder above nor ../share/pom exists, so the search passes the
    // installed path too and ends in the source tree.
    places.exeFolder = dir / "empty";
    const AssetRootSearch fromSource = FindAssetRoot(places);
    EXPECT_EQ(fromSource.root, (dir / "src/assets").string());
    // An ASSERT, because the index size() - 2 below needs enough entries to be valid.
    ASSERT_GE(fromSource.looked.size(), 3u);
    EXPECT_EQ(fromSource.looked.front(), (dir / "empty/assets").string());
    // The last entry is the source folder that was found, so the installed path must come just
    // before it.
    EXPECT_EQ(fromSource.looked[fromSource.looked.size() - 2], "/nonexistent/share/pom");

    // The source tree would still match, but a folder from the environment is tried alone.
    places.assetsEnv = (dir / "given").string();
    EXPECT_EQ(FindAssetRoot(places).root, (dir / "given").string());
    places.assetsOption = (dir / "empty").string();  // --assets wins, and a wrong one is not passed over
    const AssetRootSearch wrong = FindAssetRoot(places);
    EXPECT_TRUE(wrong.root.empty());
    // The environment still names a good root, yet only the --assets folder was looked at.
    EXPECT_EQ(wrong.looked, std::vector<std::string>{(dir / "empty").string()});
    EXPECT_NE(AssetRootHelp(wrong).find("--assets DIR or POM_ASSETS=DIR"), std::string::npos);
}

// Every `./build/pom ... --headless ...` command of the README runs as written
// from another folder; a replayed recording comes from the README's record
// command, run in SDL's dummy video driver for a few frames.
TEST(Readme, HeadlessAndReplayCommandsRun) {
    // Taken from the source tree of this build, so the commands and the binary belong together.
    std::istringstream readme(ReadFile(fs::path(POM_SOURCE_DIR) / "README.md"));
    std::vector<std::string> headless;
    std::string record;
    for (std::string line; std::getline(readme, line);) {
        const std::string prefix = "    ./build/pom ";
        // rfind with position 0 can only match at the start of the line, which makes it a
        // starts-with test. Text that mentions the command in mid-line is passed over.
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string args = line.substr(prefix.size());
        // A line with both options would go into both places, and of several --record lines the
        // last is kept.
        if (args.find("--headless") != std::string::npos) headless.push_back(args);
        if (args.find("--record") != std::string::npos) record = args;
    }
    // If the README's layout changed and no line matched, the loop below would run nothing and
    // still pass; these checks prevent that.
    ASSERT_GE(headless.size(), 2u);
    ASSERT_FALSE(record.empty());

    const TempFolder folder("readme");
    const fs::path& dir = folder.path();
    // Points the home, data and config folders into the temp folder, so the runs neither read nor
    // change the user's own files.
    const std::string env = "HOME=" + Quote(dir) + " XDG_DATA_HOME=" + Quote(dir / "data") +
                            " XDG_CONFIG_HOME=" + Quote(dir / "config");
    // Relative file names in the commands resolve in this folder, which is how a replay finds the
    // file that the record command wrote.
    const std::string cd = "cd " + Quote(dir) + " && ";
    // Runs before the loop because the replays need its recording; the added --frames 120 makes it
    // end by itself.
    Finished run = Shell(cd + "SDL_VIDEODRIVER=dummy " + env + " " + Quote(POM_BINARY) + " " + record + " --frames 120");
    ASSERT_EQ(run.code, 0) << record << "\n" << run.output;
    for (const std::string& args : headless) {
        run = Shell(cd + env + " " + Quote(POM_BINARY) + " " + args);
        EXPECT_EQ(run.code, 0) << args << "\n" << run.output;
        // A traced run must also report its end. The frame number before the bracket may differ
        // between commands, so the match starts at the bracket.
        if (args.find("--trace") != std::string::npos) {
            EXPECT_NE(run.output.find("] run: end"), std::string::npos) << args << "\n" << run.output;
        }
    }
}

}  // namespace
