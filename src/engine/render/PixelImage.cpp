/*
 * Moves pictures between files and memory through stb, with four bytes per pixel throughout. File
 * problems come back as errors the caller can handle, while a wrong buffer size or coordinate is a
 * caller's mistake and asserts.
 */
#include "engine/render/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

namespace hh {

glm::u8vec4 PixelImage::At(int x, int y) const {
    HH_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel outside the image");
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Result<PixelImage> LoadImageFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return Error{fmt::format("image {}: file not found", file.string())};
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb expand any format to RGBA, so the buffer size follows from width and
    // height alone; channels receives the file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data)
        return Error{fmt::format("image {}: cannot decode ({})", file.string(), stbi_failure_reason())};
    PixelImage image{width, height, std::vector<uint8_t>(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    // stb owns its buffer, so it is released only after the vector has copied it.
    stbi_image_free(data);
    return image;
}

Status WritePng(const std::filesystem::path& file, const PixelImage& image) {
    HH_ASSERT(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, "image size mismatch");
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // The last argument is the row stride in bytes; rows are tightly packed.
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return Error{fmt::format("png {}: cannot write the file", file.string())};
    return {};
}

} // namespace hh
