// Cost of one audio callback: mixing 16, 64 and 128 looping voices, each at
// its own level, pan and frequency, into a 1024-frame block. A block lasts
// 23 ms at 44100 Hz; the mix holds the mixer lock for its whole length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "winaudio/mixer.h"

namespace {

void BM_MixBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    winaudio::Mixer mixer;
    std::vector<std::shared_ptr<winaudio::SecondaryBuffer>> buffers;
    for (int v = 0; v < voices; ++v) {
        std::vector<std::uint8_t> bytes(44100 * winaudio::kBytesPerFrame);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + v);
        auto b = mixer.CreateBuffer(std::move(bytes));
        (void)b->SetVolume(-(v * 37) % 3000);
        (void)b->SetPan((v * 611) % 20001 - 10000);
        (void)b->SetFrequency(22050 + static_cast<std::uint32_t>(v * 997) % 44100);
        b->Play(true);
        buffers.push_back(std::move(b));
    }
    std::vector<std::int16_t> block(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBlock)->Arg(16)->Arg(64)->Arg(128);

}  // namespace
