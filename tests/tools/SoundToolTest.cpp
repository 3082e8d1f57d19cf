#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace hh::test {
namespace {

// The committed sounds are the tool's output: rendering them again gives the same bytes, so a change to a sound
// is a change to the tool, and anyone can rebuild every file from source.
TEST(SoundTool, RendersExactlyTheCommittedSounds) {
    TempDir out;
    const std::string command = std::string(HH_TEST_SOUND_TOOL) + " " + out.Path().string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path())) {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path relative = entry.path().lexically_relative(out.Path());
        const std::filesystem::path committed = std::filesystem::path(HH_SOURCE_ASSETS) / relative;
        ASSERT_TRUE(std::filesystem::exists(committed)) << relative << " is rendered but not committed";
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(committed)) << relative << " differs from what the tool renders";
        ++files;
    }
    EXPECT_EQ(files, 17);
}

} // namespace
} // namespace hh::test
