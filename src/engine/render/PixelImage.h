#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Result.h"

namespace hh {

/// An 8-bit RGBA picture, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< width * height * 4 bytes.

    /// The pixel at (x, y), top-left origin; asserts when outside.
    glm::u8vec4 At(int x, int y) const;
};

/// Decodes a PNG (or any format stb_image reads) into RGBA8; the error names the file and the reason.
Result<PixelImage> LoadImageFile(const std::filesystem::path& file);

/// Writes an RGBA8 image as PNG, creating missing folders; the error names the file.
Status WritePng(const std::filesystem::path& file, const PixelImage& image);

} // namespace hh
