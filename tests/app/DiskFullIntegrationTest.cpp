// The game on a real disk that fills up mid-session and then frees up: a small tmpfs, where the machine lets the
// test mount one (root); elsewhere the test is skipped with a message.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/SaveStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

/// A tmpfs of 16 MB (room for the journals once the filler goes) mounted on a directory of its own while this lives.
class SmallDisk {
public:
    SmallDisk() {
        m_Mounted = mount("tmpfs", m_Dir.Path().c_str(), "tmpfs", 0, "size=16m") == 0;
        if (!m_Mounted)
            m_Why = std::strerror(errno);
    }
    ~SmallDisk() {
        if (m_Mounted)
            umount2(m_Dir.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_Mounted; }
    const std::string& Why() const { return m_Why; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Dir / child; }

    /// Takes every free byte with a file of its own.
    void Fill() {
        std::ofstream filler(m_Dir / "filler", std::ios::binary);
        const std::vector<char> block(4096, '\0');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    void Free() { std::filesystem::remove(m_Dir / "filler"); }

private:
    TempDir m_Dir;
    bool m_Mounted = false;
    std::string m_Why;
};

int Count(const std::string& text, const std::string& pattern) {
    const std::regex regex(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), regex), std::sregex_iterator()));
}

TEST(DiskFull, TheGameGoesOnFromTheLiveProgressAcrossALevelChangeAndSavesEverythingOnceTheDiskFreesUp) {
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << "); the disk-full path is covered by the "
                     << "injected failing store";
    TempDir outside;
    const std::filesystem::path data = disk / "data";
    StartedProgram game({"--verbose", "--headless", "--autoplay", "--seed", "1", "--seconds", "500", "--data-dir",
                         data.string(), "--report", (outside / "r.json").string()},
                        outside / "out.txt");
    ASSERT_TRUE(game.WaitForOutput("navigation:", std::chrono::seconds(20))) << game.Output();
    disk.Fill();
    ASSERT_TRUE(game.WaitForOutput("progress can't be saved (disk full)", std::chrono::seconds(20))) << game.Output();
    // The bot finishes the first level while nothing can be saved: the second level is built from the live records.
    const auto levelBuilt = [&] { return Count(game.Output(), "navigation:") >= 2; };
    for (int wait = 0; wait < 400 && !levelBuilt(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(levelBuilt()) << game.Output();
    disk.Free();
    ASSERT_EQ(game.WaitForExit(std::chrono::seconds(60)), 0) << game.Output();

    const std::string output = game.Output();
    EXPECT_EQ(Count(output, "progress can't be saved"), 1) << "one line for the whole failure\n" << output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(outside / "r.json"));
    EXPECT_GE(report["levels_completed"].get<int>(), 1) << report.dump(2);
    Result<SaveStore> saved = SaveStore::Open(data / "save.db");
    ASSERT_TRUE(saved) << saved.ErrorMessage();
    const SaveReader player = saved->Read("Player");
    EXPECT_EQ(*player.GetInt32("UserGameData.Level"), report["level"].get<int>()) << "no level went back";
    EXPECT_EQ(*player.GetInt64("UserGameData.Strength"), report["strength"].get<int64_t>());
    EXPECT_EQ(*player.GetInt64("UserGameData.Power"), report["power"].get<int64_t>());
    EXPECT_EQ(*saved->Read("Battery").GetInt32("UserBatteryGameData.Level"), report["battery"]["level"].get<int>());
}

} // namespace
} // namespace hh::test
