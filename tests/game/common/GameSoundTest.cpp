/*
 * Ties the sound names in the code and the scene table to real files in the source tree. The first
 * test collects asset names from the effect list, the UI sound list and the scene rows, then loads
 * each one as a WAV clip. The second adds up file sizes on disk.
 */
#include "game/common/GameSound.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "game/common/AssetUtility.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

/// The file an asset name refers to under the source tree's assets.
std::filesystem::path SourceFile(const std::string& assetName) {
    // HH_SOURCE_ASSETS already stands for the "Assets" folder, so that prefix is cut:
    // "Assets/GameMain/Sounds/Drop.wav" becomes "GameMain/Sounds/Drop.wav" below it. The prefix is
    // not compared, only its length is removed.
    return std::filesystem::path(HH_SOURCE_ASSETS) / std::string_view(assetName).substr(std::string_view("Assets/").size());
}

TEST(GameSound, EveryEffectAndEachLevelsMusicIsAReadableAsset) {
    std::vector<std::string> assets;
    for (std::string_view name : GameSound::Effects())
        assets.push_back(AssetUtility::GetSoundAsset(name));
    for (std::string_view name : GameSound::UISounds())
        assets.push_back(AssetUtility::GetUISoundAsset(name));
    // Each level scene of the scene table plays the loop of its name.
    std::istringstream rows(test::ReadFile(std::filesystem::path(HH_SOURCE_ASSETS) / "GameMain/DataTables/Scene.txt"));
    int scenes = 0;
    for (std::string line; std::getline(rows, line);) {
        // Blank lines and lines starting with '#' hold no scene.
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> columns;
        std::istringstream fields(line);
        for (std::string column; std::getline(fields, column, '\t');)
            columns.push_back(column);
        // Must stop the test here, since columns[3] below would read past the end of a shorter
        // row.
        ASSERT_GE(columns.size(), 4u) << line;
        assets.push_back(AssetUtility::GetMusicAsset(columns[3]));
        ++scenes;
    }
    // Without this count, a table that yields no rows would let the music check pass unnoticed.
    EXPECT_EQ(scenes, 2);
    for (const std::string& asset : assets) {
        Result<std::shared_ptr<const AudioClip>> clip = AudioClip::LoadWav(SourceFile(asset));
        ASSERT_TRUE(clip) << clip.ErrorMessage();
        EXPECT_GT((*clip)->Seconds(), 0.02) << asset;
    }
}

TEST(GameSound, AllAudioTogetherStaysUnderTwoMegabytes) {
    std::uintmax_t bytes = 0;
    // The iterator does not descend, so only files directly in these folders count.
    for (const char* folder : {"GameMain/Sounds", "GameMain/Music", "GameMain/UI/UISounds"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HH_SOURCE_ASSETS) / folder))
            bytes += entry.file_size();
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

} // namespace
} // namespace hh::game
