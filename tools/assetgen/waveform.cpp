/*
 * Draws interleaved stereo samples as two lanes, left in the top half and right in the bottom,
 * each with a midline. Every pixel column covers a run of frames and gets a bar from the lowest to
 * the highest sample in it, red when any sample reaches 32700 in magnitude.
 */
#include "assetgen/waveform.h"

#include <algorithm>
#include <cstdlib>

#include "assetgen/draw.h"

namespace assetgen {

Canvas Waveform(const std::vector<std::int16_t>& samples, int width, int height) {
    Canvas c(width, height);
    Fill(c, 0, 0, width, height, Rgb(20, 24, 30));
    // Samples are read in pairs; an odd trailing sample is ignored.
    const std::size_t frames = samples.size() / 2;
    const int half = height / 2;
    for (int ch = 0; ch < 2; ++ch) {
        const int mid = ch * half + half / 2;
        Fill(c, 0, mid, width, 1, Rgb(50, 56, 70));
        for (int x = 0; x < width; ++x) {
            // Columns split the frames evenly with at least one each, e.g. 100 frames over 400
            // columns gives column 5 frame 1 alone; the inner loop's frames bound keeps zero
            // frames from reading anything.
            const std::size_t from = frames * x / width, to = std::max(from + 1, frames * (x + 1) / width);
            // Starting at 0 makes every bar reach the midline.
            int lo = 0, hi = 0;
            bool clip = false;
            for (std::size_t f = from; f < to && f < frames; ++f) {
                const int v = samples[2 * f + ch];
                lo = std::min(lo, v), hi = std::max(hi, v);
                clip = clip || std::abs(v) >= 32700;
            }
            // Full scale lands a quarter of the height less one pixel from the lane's middle, e.g.
            // height 200 gives 49, so 32767 draws 48 pixels up after integer division.
            const int y0 = mid - hi * (half / 2 - 1) / 32768, y1 = mid - lo * (half / 2 - 1) / 32768;
            Fill(c, x, y0, 1, y1 - y0 + 1, clip ? Rgb(255, 60, 60) : Rgb(110, 220, 200));
        }
    }
    return c;
}

}  // namespace assetgen
