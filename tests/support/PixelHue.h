#pragma once
#include <algorithm>

#include "engine/render/PixelImage.h"

namespace hh::test {

/// Hue in degrees of a clearly coloured pixel, or -1 for greys, darks and washed-out tints.
inline float Hue(glm::u8vec4 p) {
    const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    if (max < 0.45f || max - min < 0.35f * max)
        return -1.0f;
    float h = max == r ? (g - b) / (max - min) : max == g ? 2.0f + (b - r) / (max - min) : 4.0f + (r - g) / (max - min);
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

/// Pixels of the rectangle [x0, x1) × [y0, y1) whose hue lies in [from, to).
inline int HueCount(const PixelImage& image, float from, float to, int x0, int y0, int x1, int y1) {
    int inside = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float h = Hue(image.At(x, y));
            inside += h >= from && h < to;
        }
    return inside;
}

/// The share of the picture's pixels (every other one each way) whose hue lies in [from, to).
inline float HueShare(const PixelImage& image, float from, float to) {
    int inside = 0, all = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2, ++all) {
            const float h = Hue(image.At(x, y));
            inside += h >= from && h < to;
        }
    return static_cast<float>(inside) / static_cast<float>(all);
}

} // namespace hh::test
