// Loading every sound of the game's bundle into mixer buffers one after the
// other, beside inflating the same files and doing nothing else with them:
// once the samples are taken over rather than copied, the two should cost
// about the same. And reading them side by side, as start-up does, which
// should take about as long as the longest song alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "packaged/game_bundle.h"
#include "zarn/audio/cache.h"
#include "winaudio/open.h"
#include "winaudio/winaudio.h"
#include "zarn/fileutil/hooks.h"

namespace {

constexpr const char* kAudioDir = "assets/audio";

std::vector<std::string> SoundPaths() {
    std::vector<std::string> paths;
    if (auto names = packaged::AssetDir(kAudioDir)) {
        for (const auto& name : *names) {
            if (name.ends_with(".wav")) paths.push_back(std::string(kAudioDir) + "/" + name);
        }
    }
    return paths;
}

void BM_LoadGameSounds(benchmark::State& state) {
    winaudio::SetBindataFn([](const std::string& path) { return packaged::AssetBytes(path); });
    const std::string wd = zarn::fileutil::Wd();
    const auto paths = SoundPaths();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& path : paths) {
            // Through the working directory, as the engine names its files.
            auto sound = winaudio::LoadWav(wd + "/" + path);
            if (!sound) {
                state.SkipWithError(sound.error().Message().c_str());
                return;
            }
            bytes += (*sound)->Buffer()->Size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["sounds"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_LoadGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InflateGameSounds(benchmark::State& state) {
    const auto paths = SoundPaths();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& path : paths) {
            auto inflated = packaged::Asset(path);
            if (!inflated) {
                state.SkipWithError(inflated.error().Message().c_str());
                return;
            }
            bytes += inflated->size();
            benchmark::DoNotOptimize(inflated->data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["sounds"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_InflateGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGameSoundsSideBySide(benchmark::State& state) {
    winaudio::SetBindataFn([](const std::string& path) { return packaged::AssetBytes(path); });
    zarn::fileutil::SetBindataDir([](const std::string& path) { return packaged::AssetDir(path); });
    const std::string dir = zarn::fileutil::Wd() + "/" + kAudioDir;
    for (auto _ : state) {
        // Dropped unfinished: every sound is read, none is cached, so each
        // round reads them all again.
        zarn::audio::StartBatchLoad(dir);
    }
    state.counters["sounds"] = static_cast<double>(SoundPaths().size());
}
BENCHMARK(BM_ReadGameSoundsSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
