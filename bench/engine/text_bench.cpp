// Text on screen: one frame of 100 short texts (HUD labels, counters,
// terminal lines) drawn into a 640 x 480 window buffer, with the glyphs
// already rasterised, as they are after the first frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "zarn/fileutil/hooks.h"
#include "zarn/render/font.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/text.h"

namespace {

using namespace zarn::render;

constexpr int kTexts = 100;

std::shared_ptr<Font> BenchFont() {
    zarn::fileutil::ClearBindata();
    SetFontDefaults("/usr/share/fonts/truetype/dejavu", "", "", "none", "white", "DejaVuSans.ttf", 12, 72);
    auto font = DefFont();
    return font ? *font : nullptr;
}

// Places text i on a grid covering the screen.
std::pair<double, double> Place(int i) { return {10.0 + (i % 5) * 120, 20.0 + (i / 5) * 22}; }

void BM_Draw100FixedTexts(benchmark::State& state) {
    auto font = BenchFont();
    if (!font) {
        state.SkipWithError("DejaVu Sans not found");
        return;
    }
    std::vector<std::shared_ptr<Text>> texts;
    for (int i = 0; i < kTexts; ++i) {
        auto [x, y] = Place(i);
        texts.push_back(font->NewStrText("Ammo " + std::to_string(i * 7), x, y));
    }
    RGBA buffer(640, 480);
    for (auto& text : texts) text->Draw(buffer);  // rasterise once
    for (auto _ : state) {
        for (auto& text : texts) text->Draw(buffer);
        benchmark::DoNotOptimize(buffer.Row(0));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_Draw100FixedTexts)->Unit(benchmark::kMicrosecond);

// Live counters format their integer at every draw.
void BM_Draw100CounterTexts(benchmark::State& state) {
    auto font = BenchFont();
    if (!font) {
        state.SkipWithError("DejaVu Sans not found");
        return;
    }
    std::vector<std::shared_ptr<std::atomic<int>>> counters;
    std::vector<std::shared_ptr<Text>> texts;
    for (int i = 0; i < kTexts; ++i) {
        auto [x, y] = Place(i);
        counters.push_back(std::make_shared<std::atomic<int>>(i * 1013));
        texts.push_back(font->NewIntText(counters.back(), x, y));
    }
    RGBA buffer(640, 480);
    for (auto& text : texts) text->Draw(buffer);
    for (auto _ : state) {
        for (auto& c : counters) c->fetch_add(1, std::memory_order_relaxed);
        for (auto& text : texts) text->Draw(buffer);
        benchmark::DoNotOptimize(buffer.Row(0));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_Draw100CounterTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
