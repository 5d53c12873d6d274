// WAV parsing: any bytes give the samples that are really present, never
// more than the data chunk declares, or an error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "check.h"
#include "winaudio/wav.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto wav = winaudio::ParseWav(std::span(data, size));
    if (!wav) {
        fuzz::Check(!wav.error().Message().empty(), "an error says why");
        return 0;
    }
    fuzz::Check(wav->data.size() <= wav->Subchunk2Size, "no more samples than declared");
    fuzz::Check(wav->data.size() <= size, "no more samples than bytes given");
    return 0;
}
