#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/GlTextures.h"
#include "support/OffscreenFixture.h"

namespace hh::test {
namespace {

using GlTexturesRenderTest = OffscreenFixture;

std::vector<uint8_t> Level(GLuint handle, int level, glm::ivec2& size) {
    glBindTexture(GL_TEXTURE_2D, handle);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &size.y);
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

struct MipCase {
    glm::ivec2 size;
    bool noise; ///< texels at random, else a smooth blend
    int tolerance;
};

// Mipmaps averaged on the CPU are the driver's, down to one texel, and again after an update: within rounding where
// sizes halve evenly (noise shows any texel taken from the wrong place), and close on a smooth picture of an odd size,
// which the driver resamples where a box average drops a row or column.
TEST_F(GlTexturesRenderTest, MipmapsFromTheCpuMatchTheDriversDownToOneTexel) {
    for (const MipCase c : {MipCase{{64, 32}, true, 3}, MipCase{{37, 10}, false, 32}}) {
        const glm::ivec2 size = c.size;
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
        std::srand(7);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int x = static_cast<int>(i / 4) % size.x, y = static_cast<int>(i / 4) / size.x;
            pixels[i] = static_cast<uint8_t>(c.noise ? std::rand() % 256 : std::min(255, x * 120 / size.x + y * 10 + int(i % 4) * 20));
        }
        GlTextures driver(false), cpu(true);
        TextureId ids[2] = {driver.CreateRgba8(size.x, size.y, pixels, true), cpu.CreateRgba8(size.x, size.y, pixels, true)};
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) { // an update builds the levels anew
                std::reverse(pixels.begin(), pixels.end());
                driver.Update(ids[0], pixels);
                cpu.Update(ids[1], pixels);
            }
            glm::ivec2 levelSize = size;
            int level = 0;
            for (; levelSize != glm::ivec2(1) || level == 0; ++level) {
                glm::ivec2 cpuSize;
                const std::vector<uint8_t> want = Level(driver.Handle(ids[0]), level, levelSize);
                const std::vector<uint8_t> got = Level(cpu.Handle(ids[1]), level, cpuSize);
                ASSERT_EQ(cpuSize, levelSize) << "level " << level;
                int worst = 0;
                for (size_t i = 0; i < want.size(); ++i)
                    worst = std::max(worst, std::abs(int(want[i]) - int(got[i])));
                EXPECT_LE(worst, c.tolerance) << "level " << level;
            }
            EXPECT_EQ(level - 1, static_cast<int>(std::log2(std::max(size.x, size.y)))) << "every level to 1x1";
        }
    }
}

} // namespace
} // namespace hh::test
