#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Result.h"

namespace hh {

// The UI's image graphic is also hh::Image: this inline namespace gives the two different symbols, so the linker
// never merges their destructors. Code that sees both must still not name either without qualification.
inline namespace pixels {

/// An 8-bit RGBA picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< width * height * 4 bytes.

    /// The pixel at (x, y), top-left origin; asserts when outside.
    glm::u8vec4 At(int x, int y) const;
};

} // namespace pixels

/// Decodes a PNG (or any format stb_image reads) into RGBA8; the error names the file and the reason.
Result<Image> LoadImageFile(const std::filesystem::path& file);

/// Writes an RGBA8 image as PNG, creating missing folders; the error names the file.
Status WritePng(const std::filesystem::path& file, const Image& image);

} // namespace hh
