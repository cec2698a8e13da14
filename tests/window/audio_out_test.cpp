// The game's sound: every shipped sound id has a clip that decodes, and stage 1
// played by its road script with --audio-out is heard (not silence), each jump and
// coin sound starting in the file within one frame of the time its trace line gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/sdl/sdl_audio_output.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = engine::sdl::SdlAudioOutput::kRate;
// Sample frames in one game frame at 60 per second; a rate of 48000 would give 800.
constexpr int kFrame = kRate / 60;

// A file that cannot be opened gives an empty string, which ReadMonoWav then turns down by its
// size.
std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The samples of a 16-bit stereo WAV at kRate, as L+R; empty when it is not one.
std::vector<float> ReadMonoWav(const fs::path& p) {
    const std::string b = ReadFile(p);
    // Little-endian read: bytes 34 12 (hex) give 0x1234. The casts to unsigned char keep bytes
    // above 0x7F from being sign-extended into the upper bits.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The size test has to come first, because the reads after it index up to byte 43. The fixed
    // offsets accept only the plain 44-byte header with the data chunk directly behind it.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 || u16(22) != 2 ||
        u32(24) != static_cast<unsigned>(kRate) || u16(34) != 16 || b.compare(36, 4, "data") != 0)
        return {};
    // Takes the smaller of the size the header states and the bytes present, at 4 bytes per stereo
    // frame: a 1044-byte file whose header claims 2000 yields 250 frames.
    const std::size_t frames = std::min<std::size_t>(u32(40), b.size() - 44) / 4;
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        // The cast to a signed 16-bit value restores the sign, so 0xFFFF becomes -1.
        const auto l = static_cast<std::int16_t>(u16(44 + 4 * f)), r = static_cast<std::int16_t>(u16(46 + 4 * f));
        mono[f] = static_cast<float>(l) + static_cast<float>(r);
    }
    return mono;
}

// The lag (in sample frames) around `expected` where the clip matches the mix best,
// and how well (normalised correlation).
std::pair<long, double> BestMatch(const std::vector<float>& mix, const std::vector<float>& clip, long expected,
                                  long reach) {
    // Every fourth sample is compared to save work. The clip's norm and the loop over the mix must
    // use the same stride, or the score would no longer be normalised.
    constexpr int kStride = 4;
    long best = -1;
    double bestScore = -1.0;
    double clipNorm = 0.0;
    for (std::size_t i = 0; i < clip.size(); i += kStride) clipNorm += double(clip[i]) * clip[i];
    // Tries every eighth position, never before the start of the mix. With a reach of 1600 and an
    // expected position of at least that, this makes 401 tries.
    for (long lag = std::max(0L, expected - reach); lag <= expected + reach; lag += 8) {
        double dot = 0.0, norm = 0.0;
        for (std::size_t i = 0; i < clip.size() && lag + static_cast<long>(i) < static_cast<long>(mix.size());
             i += kStride) {
            const double m = mix[lag + i];
            dot += m * clip[i];
            norm += m * m;
        }
        // Dividing by both norms makes the score independent of volume: a louder or quieter copy
        // of the clip still scores 1. A silent stretch of the mix scores 0 instead of dividing by
        // zero.
        const double score = norm > 0.0 ? dot / std::sqrt(norm * clipNorm) : 0.0;
        // The strict comparison keeps the earliest of equally good positions.
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return {best, bestScore};
}

TEST(AudioOut, StageOneIsHeardAndItsJumpsAndCoinsSoundOnTheirFrames) {
    const engine::ScopedTempFolder folder("pom_audio_out");  // removed when the test ends
    const fs::path& dir = folder.path();
    const fs::path wav = dir / "stage1.wav", trace = dir / "stage1.trace";
    // The game runs as a separate process with a fixed seed and script, so its trace and its sound
    // describe the same repeatable run. 6000 frames at 60 per second are 100 seconds, well over
    // the minute demanded below.
    const std::string cmd = std::string("\"") + POM_BINARY + "\" --headless --frames 6000 --seed 1 --script " +
                            POM_SOURCE_DIR + "/tests/golden/road_stage1.script --data-dir " + (dir / "data").string() +
                            " --trace " + trace.string() + " --audio-out " + wav.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const std::vector<float> mix = ReadMonoWav(wav);
    ASSERT_GT(mix.size(), static_cast<std::size_t>(60 * kRate)) << "a minute of stage at least";
    double sum = 0.0;
    // Root mean square of the whole mix; the sum is kept in double because it adds millions of
    // squares.
    for (float s : mix) sum += double(s) * s;
    EXPECT_GT(std::sqrt(sum / mix.size()), 1000.0);  // well above silence (L+R, 16-bit)

    // The clips as the game decoded them, to find in the mix.
    engine::sdl::SdlAudioOutput decoder;
    std::string why;
    ASSERT_TRUE(decoder.OpenOffline(&why)) << why;
    decoder.SetClipRoot(std::string(POM_SOURCE_DIR) + "/assets");
    auto bank = engine::SoundBankData::FromJson(
        nlohmann::json::parse(ReadFile(fs::path(POM_SOURCE_DIR) / "assets/Sound/SoundBank/Stage/SoundBank_Stage_Common.json"))
            .at("components").at(0).at("fields").at("_bank"),
        &why);
    ASSERT_TRUE(bank) << why;
    decoder.OnLoadClips("Stage_Common", *bank);
    // The clips are decoded while the output advances, so this step must come between OnLoadClips
    // and the first ClipSamples.
    decoder.Advance(1.0 / 60.0);

    // Captures the time in seconds, the sound id and the clip's path, in that order; the loop
    // below reads them as m[1], m[2] and m[3].
    const std::regex line(R"(\] sound: t=([0-9.]+) play (SE_POM_CMN_Jump|SE_ITM_Kanee0[123]_Get) .*clip=(\S+))");
    std::istringstream in(ReadFile(trace));
    int checked = 0, jumps = 0;
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        // The match points into text, so text must stay unchanged for as long as m is read.
        if (!std::regex_search(text, m, line)) continue;
        const std::vector<std::int16_t> stereo = decoder.ClipSamples(m[3]);
        ASSERT_FALSE(stereo.empty()) << m[3];
        // Its first 0.1 s: coins follow each other closely and overlap.
        std::vector<float> clip(std::min<std::size_t>(stereo.size() / 2, kRate / 10));
        // Adds left and right just as ReadMonoWav does, so that clip and mix are compared in the
        // same form.
        for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = float(stereo[2 * i]) + float(stereo[2 * i + 1]);
        // Seconds to sample frames: t=2.5 at a rate of 48000 is 120000.
        const long expected = std::lround(std::stod(m[1]) * kRate);
        // Searches two game frames to each side although only one is accepted, so a sound that is
        // slightly off is reported with the place where it was found.
        const auto [at, score] = BestMatch(mix, clip, expected, 2 * kFrame);
        EXPECT_LE(std::labs(at - expected), kFrame) << text << ": heard at sample " << at;
        // Music and other sounds lie over the clip in the mix, so a perfect 1 cannot be expected.
        EXPECT_GT(score, 0.5) << text;
        ++checked;
        jumps += m[2] == "SE_POM_CMN_Jump";
    }
    // These floors keep the test from passing when the pattern matches few or no trace lines.
    EXPECT_GT(jumps, 5);
    EXPECT_GT(checked, 50);
}

TEST(AudioOut, EveryShippedSoundIdHasADecodableClip) {
    const fs::path assets = fs::path(POM_SOURCE_DIR) / "assets";
    std::vector<std::pair<std::string, engine::SoundBankData>> banks;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Sound/SoundBank")) {
        if (entry.path().extension() != ".json") continue;
        std::string why;
        auto bank = engine::SoundBankData::FromJson(
            nlohmann::json::parse(ReadFile(entry.path())).at("components").at(0).at("fields").at("_bank"), &why);
        ASSERT_TRUE(bank) << entry.path() << ": " << why;
        // std::move is only a cast here; the pair builds its name before it takes over the bank,
        // so the name is still intact when read.
        banks.emplace_back(bank->name(), std::move(*bank));
    }
    // An exact count, like the number of ids at the end: adding or removing a shipped bank means
    // updating both.
    ASSERT_EQ(banks.size(), 54u);

    // Starts before the clips load, so that anything logged while loading or decoding fails the
    // last check.
    engine::ScopedLogCapture log;
    engine::sdl::SdlAudioOutput decoder;
    std::string why;
    ASSERT_TRUE(decoder.OpenOffline(&why)) << why;
    decoder.SetClipRoot(assets.string());
    for (const auto& [name, bank] : banks) decoder.OnLoadClips(name, bank);
    decoder.Advance(1.0 / 60.0);  // offline, decoding happens on the mixer's thread

    int ids = 0;
    for (const auto& [name, bank] : banks) {
        for (const engine::SoundCategory& category : bank.categories()) {
            for (const engine::SoundItem& item : category.items) {
                ++ids;
                ASSERT_EQ(item.subItems.size(), 1u) << item.name;
                const auto& clip = item.subItems[0].clip;
                ASSERT_TRUE(clip) << item.name << " has no clip";
                // Music is streamed, so it is looked up by HasMusic and skips the sample count
                // below.
                if (item.name.starts_with("BGM_")) {
                    EXPECT_TRUE(clip->stream && item.loop) << item.name << ": music streams and loops";
                    EXPECT_TRUE(decoder.HasMusic(clip->path)) << item.name;
                    continue;
                }
                // The two pitches multiply, and a higher pitch shortens the clip: 2 seconds at
                // 1.25 must come out as 1.6, within 5 milliseconds.
                const float pitch = item.pitch * item.subItems[0].pitch;
                const std::size_t frames = decoder.ClipSamples(clip->path, pitch).size() / 2;
                EXPECT_NEAR(static_cast<double>(frames) / kRate, clip->length / pitch, 0.005)
                    << item.name << " in " << name << ": the bank's length is the clip's";
            }
        }
    }
    EXPECT_EQ(ids, 247);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
