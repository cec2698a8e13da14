// The cost of drawing a screen of UI text at 1280x720: a dozen labels (Japanese and
// figures, one rich-text colour run) through the outline font, once with the shaped
// runs cached (every frame after the first) and once with the caches cold.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/draw/text_font.h"

namespace {

using namespace engine;
using namespace engine::draw;

// Twelve labels get one Text command each, 48 high and 52 apart, so the rows do not overlap. y
// runs from 640 to 640 - 11 * 52 = 68, which keeps them all inside the 720-high clip.
DrawList TextScreen() {
    DrawList list;
    list.width = 1280;
    list.height = 720;
    DrawCommand clear;
    clear.op = DrawOp::Clear;
    clear.clip = clear.rect = {0, 0, 1280, 720};
    clear.color = {0.25f, 0.17f, 0.42f, 1.0f};
    list.commands.push_back(clear);
    const std::u32string labels[] = {U"500",       U"×1.0",
                                     U"+0",        U"71",
                                     U"182",       U"×1.0",
                                     U"105",       U"タップしてつぎへ",
                                     U"スタート!", U"ありがとう ございました",
                                     U"LV3で解放", U"12,345"};
    float y = 640.0f;
    for (const std::u32string& text : labels) {
        DrawCommand c;
        c.op = DrawOp::Text;
        c.clip = {0, 0, 1280, 720};
        c.rect = {340, y, 600, 48};
        c.color = Color::white();
        c.spans.push_back({text, Color::white(), 32.0f});
        // Only this label gets a second span: it reads "105/100" with an orange tail, the one
        // colour change within a command.
        if (text == U"105") c.spans.push_back({U"/100", {1.0f, 0.5f, 0.0f, 1.0f}, 32.0f});
        list.commands.push_back(std::move(c));
        y -= 52.0f;
    }
    return list;
}

void BM_TextScreenCached(benchmark::State& state) {
    Resources::SetAssetRoot(POM_SOURCE_DIR "/assets");
    TextFont font;
    if (!font.Ready()) {
        state.SkipWithError(font.error().c_str());
        return;
    }
    SdlRenderer renderer;
    // The renderer is given the font's address, so the font is declared first and destroyed last.
    renderer.SetTextFont(&font);
    const DrawList list = TextScreen();
    PixelBuffer out;
    // One frame outside the timed loop fills the caches, so that the loop measures warm frames
    // only.
    renderer.Render(list, out);
    for (auto _ : state) {
        renderer.Render(list, out);
        // Keeps the optimiser from treating the pixels as unused and dropping work.
        benchmark::DoNotOptimize(out.bytes());
    }
}
BENCHMARK(BM_TextScreenCached)->Unit(benchmark::kMillisecond);

void BM_TextScreenCold(benchmark::State& state) {
    Resources::SetAssetRoot(POM_SOURCE_DIR "/assets");
    const DrawList list = TextScreen();
    PixelBuffer out;
    for (auto _ : state) {
        state.PauseTiming();
        // A new font and renderer in each iteration are what make the caches cold. They are built
        // while the clock is paused, so loading the font is not counted as drawing.
        TextFont font;
        if (!font.Ready()) {
            state.SkipWithError(font.error().c_str());
            return;
        }
        SdlRenderer renderer;
        renderer.SetTextFont(&font);
        state.ResumeTiming();
        renderer.Render(list, out);
        benchmark::DoNotOptimize(out.bytes());
    }
}
BENCHMARK(BM_TextScreenCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
