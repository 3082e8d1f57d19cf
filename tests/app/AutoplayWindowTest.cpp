#include <chrono>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/PublisherAssets.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace hh::test {

// In a window nobody closes a full-screen ad for the player: the bot has to, or game time stands still for good.
TEST(AutoplayWindow, TheBotWaitsOutEachFullScreenAdAndClosesIt) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    CopyAssetsWithConfig(assets, {{"mediationSdk", {{"interstitialDuration", 1}, {"rewardedDuration", 1}}}});
    const std::filesystem::path report = dir / "r.json";
    // The random reward popup shows after 10 s of play and the bot takes it behind a rewarded ad.
    StartedProgram game({"--autoplay", "--seed", "1", "--seconds", "14", "--size", "640x360", "--assets",
                         assets.string(), "--data-dir", (dir / "data").string(), "--report", report.string()},
                        dir / "run.log", {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER="});
    const std::optional<int> exitCode = game.WaitForExit(std::chrono::seconds(120));
    ASSERT_TRUE(exitCode.has_value()) << "the run never reached 14 s of play:\n" << game.Output();
    ASSERT_EQ(*exitCode, 0) << game.Output();
    const nlohmann::json result = nlohmann::json::parse(ReadFile(report));
    EXPECT_GE(result["ads"]["rewarded"].get<int>(), 1) << result.dump(2);
    EXPECT_GE(result["bot"]["adClose"].get<int>(), result["ads"]["rewarded"].get<int>())
        << "every full-screen ad was closed by a tap on its close button";
    EXPECT_EQ(result["bot"]["notPressable"], 0);
    EXPECT_GE(result["bot"]["randomReward"].get<int>(), 1);
    EXPECT_EQ(result["errors"], 0) << game.Output();
}

} // namespace hh::test
