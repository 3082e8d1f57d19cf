/*
 * Checks how large numbers are shortened for display and how a score label rolls towards a new
 * value. The formatting tests call CommonComponent directly. The rolling tests pass ScoreRolling a
 * setter that records each text, step the TweenManager by hand and then inspect the recorded
 * labels. The component remembers the last score, so the order of rolls within a test decides
 * where the next one starts.
 */
#include "game/data/CommonComponent.h"

#include <limits>
#include <locale>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "game/common/GameEntry.h"
#include "support/CurrentGame.h"

namespace hh::game {
namespace {

TEST(FormatGameNumberString, CutsToOneDecimalWithSuffix) {
    struct Case {
        int64_t in;
        const char* out;
    };
    // The decimal is cut, not rounded, and a zero decimal is dropped: 1099 is 1.099K and shows
    // "1K", while 999999 shows "999.9K" and not "1M". Q is the last suffix, so the largest value
    // keeps four digits before the point. Negative numbers get no suffix and print as plain
    // numbers, with an exponent once they are too long.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1099, "1K"},
        {1100, "1.1K"},
        {123456, "123.4K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {1999999, "1.9M"},
        {2500000000, "2.5B"},
        {1000000000000, "1T"},
        {1000000000000000, "1Q"},
        {std::numeric_limits<int64_t>::max(), "9223.3Q"},
        {-5, "-5"},
        {-123456, "-123456"},
        {std::numeric_limits<int64_t>::min(), "-9.223372e+18"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonComponent::FormatGameNumberString(c.in), c.out) << "input " << c.in;
}

TEST(FormatGameNumber, KeepsTheDecimalCutOffNotRounded) {
    // The number and its unit come back separately: 1.999999 million is cut to 1.9 with "M", and
    // below 1000 the unit is empty.
    const GameNumberData number = CommonComponent::FormatGameNumber(1999999);
    EXPECT_FLOAT_EQ(number.Number, 1.9f);
    EXPECT_EQ(number.Unit, "M");
    EXPECT_EQ(CommonComponent::FormatGameNumber(999).Unit, "");
}

/// A culture that writes decimals with a comma.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(FormatGameNumberString, IgnoresTheGlobalLocale) {
    // The locale owns the facet and deletes it. The global locale belongs to the whole process, so
    // it is put back before the check.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = CommonComponent::FormatGameNumberString(1100);
    std::locale::global(previous);
    EXPECT_EQ(text, "1.1K");
}

// Tweens and component are declared before gameEntry, which holds pointers to both and so is
// destroyed first. The setters from Label() write into labels, which tests clear to look at one
// stretch of a roll.
struct ScoreRollingFixture : ::testing::Test {
    TweenManager tweens;
    CommonComponent common;
    std::vector<std::string> labels;
    hh::test::CurrentGame gameEntry{{.tweens = &tweens, .common = &common}};

    ScoreRollingFixture() { common.InitCommonComponent(); }

    CommonComponent::LabelSetter Label() {
        return [this](const std::string& text) { labels.push_back(text); };
    }
    /// Steps the tweens through `seconds` in 0.05 s frames.
    void Run(float seconds) {
        // The small margin absorbs the rounding of repeated 0.05f sums, which could otherwise add
        // a frame: 0.2 s takes four steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            tweens.Update(0.05f, 0.05f);
    }
};

TEST_F(ScoreRollingFixture, RollsWholeNumbersBelowAThousandAndEndsOnTheScore) {
    const Tween roll = common.ScoreRolling(Label(), 500);
    Run(CommonComponent::RollDuration);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "500");
    EXPECT_FALSE(roll.IsActive());
    // Each label must be whole digits and never lower than the one before, so the roll may repeat
    // a value but not step back.
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(std::regex_match(labels[i], std::regex("[0-9]+"))) << labels[i];
        if (i > 0) {
            EXPECT_LE(std::stoi(labels[i - 1]), std::stoi(labels[i]));
        }
    }

    labels.clear();
    // The returned tween is already inactive, and no label is written, not even the unchanged
    // score.
    EXPECT_FALSE(common.ScoreRolling(Label(), 500).IsActive()) << "the same score below 1000 does nothing";
    Run(CommonComponent::RollDuration);
    EXPECT_TRUE(labels.empty());
}

TEST_F(ScoreRollingFixture, RollsWithinAMagnitudeShowingTwoDecimalsAtMost) {
    // Brings the remembered score to 1000 first, so that the next roll starts and ends within K.
    common.ScoreRolling(Label(), 1000);
    Run(CommonComponent::RollDuration);
    ASSERT_EQ(labels.back(), "1K");
    labels.clear();

    common.ScoreRolling(Label(), 1234);
    Run(0.2f);
    EXPECT_FALSE(labels.empty()) << "halfway the label shows values between 1K and 1.2K";
    Run(0.2f);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "1.2K");
    // Two decimals may appear on the way, as in "1.07K", though the final label is cut to one.
    for (const std::string& label : labels)
        EXPECT_TRUE(std::regex_match(label, std::regex("1(\\.[0-9]{1,2})?K"))) << label;
}

TEST_F(ScoreRollingFixture, AMagnitudeChangeRollsDownWithTheNewSuffix) {
    common.ScoreRolling(Label(), 999);
    Run(CommonComponent::RollDuration);
    labels.clear();
    // From 999 to 1200 the suffix changes at once, so the number before it falls to 1.2 while the
    // score itself rises.
    common.ScoreRolling(Label(), 1200);
    Run(CommonComponent::RollDuration);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.back(), "1.2K");
    // An upper bound for the first label; each later one is compared with its predecessor.
    float previous = 1000.0f;
    for (const std::string& label : labels) {
        ASSERT_EQ(label.back(), 'K') << label;
        const float value = std::stof(label.substr(0, label.size() - 1));
        EXPECT_LE(value, previous) << label;
        previous = value;
    }
}

TEST_F(ScoreRollingFixture, TheLabelIsFlooredNotRoundedUntilTheRollEnds) {
    struct Case {
        int64_t score;
        const char* last; ///< the label the roll ends on; no label before the end may show it
    };
    // Rounding would show the end too early: 0.99 would read "1" and 1.199K would read "1.2K",
    // where flooring gives "0" and "1.19K".
    const Case cases[] = {{1, "1"}, {1299, "1.2K"}};
    for (const Case& c : cases) {
        common.InitCommonComponent();
        if (c.score >= 1000) { // start inside the magnitude: from 1K
            common.ScoreRolling(Label(), 1000);
            Run(CommonComponent::RollDuration);
        }
        const Tween roll = common.ScoreRolling(Label(), c.score);
        int framesBeforeTheEnd = 0;
        while (roll.IsActive()) {
            // Cleared before every step, so after the loop labels holds only what the final step
            // wrote.
            labels.clear();
            tweens.Update(1.0f / 64.0f, 1.0f / 64.0f); // binary-exact steps: no float creep near the end
            // The step that ends the roll may show the final label, so it skips the checks below
            // and leaves its labels for the ones after the loop.
            if (!roll.IsActive())
                break;
            ++framesBeforeTheEnd;
            for (const std::string& label : labels)
                EXPECT_NE(label, c.last) << "score " << c.score << ": a value just below the end shows floored";
        }
        // Proves that the loop looked at frames in the middle of the roll; a roll ending at once
        // would pass the inner check without testing anything.
        EXPECT_GT(framesBeforeTheEnd, 20) << "score " << c.score;
        ASSERT_FALSE(labels.empty()) << "score " << c.score;
        EXPECT_EQ(labels.back(), c.last) << "score " << c.score;
    }
}

TEST_F(ScoreRollingFixture, ANewRollReplacesARunningOne) {
    const Tween first = common.ScoreRolling(Label(), 100);
    Run(0.1f);
    // Starts from 100, the target of the first roll, although that roll was stopped part of the
    // way there.
    const Tween second = common.ScoreRolling(Label(), 900);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    labels.clear();
    Run(CommonComponent::RollDuration);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "900");
    for (const std::string& label : labels)
        EXPECT_GE(std::stoi(label), 100) << "only the new roll (100 → 900) writes: " << label;
}

} // namespace
} // namespace hh::game
