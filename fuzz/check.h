#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "zarn/dlog/dlog.h"

// What the fuzz targets share: a property that must hold whatever the input,
// and a quiet logger, since bad input is logged and the lines would only slow
// the run down.
namespace fuzz {

inline void Check(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Quiet() { zarn::dlog::SetDebugLevel(0); }

}  // namespace fuzz
