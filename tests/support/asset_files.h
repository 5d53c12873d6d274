#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "packaged/game_bundle.h"

// The game's embedded pictures and sounds as tests look at them: pictures
// decoded to RGBA, sounds as the sound layer plays them (stereo frames).
// Header only: the tests that use it link the bundle and libpng themselves.
namespace zarn::testsupport {

struct DecodedImage {
    int width = 0, height = 0;
    int colourType = -1;             // from the header
    std::vector<std::uint8_t> rgba;  // the whole image, 4 bytes a pixel
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

// Decodes "assets/images/..." with libpng; a failure leaves width 0 and says why.
inline DecodedImage DecodeAssetImage(const std::string& key) {
    DecodedImage out;
    const auto bytes = packaged::Asset(key);
    if (!bytes || bytes->size() < 26) {
        ADD_FAILURE() << key << ": missing or too short";
        return out;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
        ADD_FAILURE() << key << ": " << image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << key << ": " << image.message;
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.colourType = (*bytes)[25];  // IHDR: signature, length, type, w, h, depth, then colour type
    EXPECT_EQ((*bytes)[24], 8) << key << ": bit depth";
    return out;
}

// A sound of "assets/audio/" as played: every file's samples taken in pairs
// (a mono file carries each frame twice), scaled to [-1, 1).
struct PlayedSound {
    std::vector<double> left, right;
    std::size_t Frames() const { return left.size(); }
};

inline PlayedSound ReadAssetSound(const std::string& name) {
    PlayedSound out;
    const auto bytes = packaged::Asset("assets/audio/" + name);
    if (!bytes || bytes->size() < 44) {
        ADD_FAILURE() << name << ": missing or too short";
        return out;
    }
    const std::size_t frames = (bytes->size() - 44) / 4;
    auto sample = [&](std::size_t i) {
        const std::uint8_t* p = bytes->data() + 44 + 2 * i;
        return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0;
    };
    for (std::size_t f = 0; f < frames; ++f) {
        out.left.push_back(sample(2 * f));
        out.right.push_back(sample(2 * f + 1));
    }
    return out;
}

}  // namespace zarn::testsupport
