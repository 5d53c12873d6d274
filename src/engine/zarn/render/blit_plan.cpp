#include "zarn/render/blit_plan.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zarn::render {
namespace {

enum PixelKind : std::uint8_t { kClear, kOpaque, kBlend };

PixelKind KindOfPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if (v == 0) return kClear;  // "over" keeps the destination
    return p[3] == 255 ? kOpaque : kBlend;
}

// Rough costs in the same unit: a blend of eight pixels in place against a
// test and a store for eight clear or opaque ones, and a plan's steps.
constexpr int kGroupBlend = 9;
constexpr int kGroupPass = 2;
constexpr int kPairCost = 10;
constexpr int kWindowCost = 7;
constexpr int kCopyCost = 2;
constexpr int kRowCost = 2;

// The plan's steps as BlitPlan::Spans, or nothing when a step is under
// four pixels (a row narrower than a window, or a short copy).
std::optional<BlitPlan::Spans> SpansOf(const BlitPlan& plan, int stride, int height) {
    BlitPlan::Spans spans;
    std::vector<BlitPlan::Place> windows;
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::uint16_t>(y);
        const auto at = [row, stride](std::uint32_t col) {
            return BlitPlan::Place{static_cast<std::uint32_t>(std::int64_t{row} * stride + col * 4), row,
                                   static_cast<std::uint16_t>(col * 4)};
        };
        for (std::uint32_t k = plan.rowStart[y]; k < plan.rowStart[y + 1]; ++k) {
            const BlitPlan::Step& step = plan.steps[k];
            switch (step.kind) {
                case BlitPlan::kPair:
                    windows.push_back(at(step.at));
                    windows.push_back(at(step.n));
                    break;
                case BlitPlan::kFour:
                    windows.push_back(at(step.at));
                    break;
                case BlitPlan::kFew:
                    return std::nullopt;
                case BlitPlan::kCopy: {
                    if (step.n < 4) return std::nullopt;
                    const std::uint32_t size = step.n >= 8 ? 8 : 4;
                    auto& copies = size == 8 ? spans.copies8 : spans.copies4;
                    for (std::uint32_t i = 0; i < step.n; i += size) copies.push_back(at(step.at + std::min(i, step.n - size)));
                    break;
                }
            }
        }
    }
    const std::size_t paired = windows.size() & ~std::size_t{1};
    spans.windowPairs.assign(windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(paired));
    spans.fours.assign(windows.begin() + static_cast<std::ptrdiff_t>(paired), windows.end());
    return spans;
}

}  // namespace

BlitPlan MakeBlitPlan(const std::uint8_t* pix, int stride, int width, int height) {
    BlitPlan plan;
    plan.rowStart.reserve(static_cast<std::size_t>(height) + 1);
    std::vector<PixelKind> kind(static_cast<std::size_t>(width));
    std::vector<bool> covered(static_cast<std::size_t>(width));
    std::vector<std::uint32_t> windows;
    std::int64_t planCost = 0;
    std::int64_t inPlaceCost = 0;
    for (int y = 0; y < height; ++y) {
        plan.rowStart.push_back(static_cast<std::uint32_t>(plan.steps.size()));
        const std::uint8_t* row = pix + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) kind[x] = KindOfPixel(row + static_cast<std::ptrdiff_t>(x) * 4);
        std::fill(covered.begin(), covered.end(), false);
        windows.clear();

        // Windows of four from each blended pixel not yet in one, left to
        // right; at the row's end a window moves left over pixels no
        // window has, or else the last one to three are blended alone.
        int windowsEnd = 0;
        for (int x = 0; x < width; ++x) {
            if (kind[x] != kBlend || covered[x]) continue;
            int at = x;
            if (x + 4 > width) {
                if (width - 4 < windowsEnd) {
                    plan.steps.push_back({BlitPlan::kFew, static_cast<std::uint32_t>(x),
                                          static_cast<std::uint32_t>(width - x)});
                    planCost += kWindowCost;
                    std::fill(covered.begin() + x, covered.end(), true);
                    break;
                }
                at = width - 4;
            }
            windows.push_back(static_cast<std::uint32_t>(at));
            std::fill(covered.begin() + at, covered.begin() + at + 4, true);
            windowsEnd = at + 4;
        }
        for (std::size_t i = 0; i < windows.size(); i += 2) {
            if (i + 1 < windows.size()) {
                plan.steps.push_back({BlitPlan::kPair, windows[i], windows[i + 1]});
                planCost += kPairCost;
            } else {
                plan.steps.push_back({BlitPlan::kFour, windows[i], 0});
                planCost += kWindowCost;
            }
        }

        // Opaque pixels outside every window are copied.
        for (int x = 0; x < width;) {
            if (kind[x] != kOpaque || covered[x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < width && kind[end] == kOpaque && !covered[end]) ++end;
            plan.steps.push_back({BlitPlan::kCopy, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(end - x)});
            planCost += kCopyCost + (end - x) / 8;
            x = end;
        }
        planCost += kRowCost;

        // Blending in place tests groups of eight from the row's start and
        // blends those not wholly clear or wholly opaque.
        for (int g = 0; g < width; g += 8) {
            const auto first = kind.begin() + g;
            const auto last = kind.begin() + std::min(g + 8, width);
            const bool passes = std::all_of(first, last, [](PixelKind k) { return k == kClear; }) ||
                                std::all_of(first, last, [](PixelKind k) { return k == kOpaque; });
            inPlaceCost += passes ? kGroupPass : kGroupBlend;
        }
        inPlaceCost += kRowCost;
    }
    plan.rowStart.push_back(static_cast<std::uint32_t>(plan.steps.size()));
    plan.pays = planCost * 5 < inPlaceCost * 4;
    // Source offsets are 32-bit.
    if (plan.pays && width <= kSpanWidth && height <= kSpanRows &&
        std::int64_t{stride} * height <= std::numeric_limits<std::uint32_t>::max()) {
        plan.spans = SpansOf(plan, stride, height);
    }
    return plan;
}

}  // namespace zarn::render
