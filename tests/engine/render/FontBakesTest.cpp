/*
 * Checks that a font atlas baked ahead by FontBakes equals one baked on the spot. Start registers
 * a bake under its file and options, Take hands the result over and removes it, and Pending counts
 * what still waits. The UI test follows the same order: bakes start first and the resources take
 * them later.
 */
#include "engine/render/FontBakes.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/UiResources.h"

namespace hh {
namespace {

const std::filesystem::path kFontFile = HH_TEST_ASSETS "/Fonts/DejaVuSans.ttf";

FontAtlasOptions WithOmega() {
    FontAtlasOptions options;
    options.extraCodepoints = {U'Ω'};
    return options;
}

TEST(FontBakes, AStartedBakeIsHandedOverOnceAsTheFileBakesNow) {
    const Result<FontAtlas> direct = FontAtlas::Load(kFontFile, WithOmega());
    ASSERT_TRUE(direct.Ok()) << direct.ErrorMessage();
    FontBakes bakes;
    bakes.Start(kFontFile, WithOmega());
    bakes.Start(kFontFile, WithOmega()); // already under way
    EXPECT_EQ(bakes.Pending(), 1u);
    // Pending is 0 after the first pass, so the second finds nothing waiting and must still give
    // the same pixels.
    for (int take = 0; take < 2; ++take) { // the second bakes anew
        const Result<FontAtlas> taken = bakes.Take(kFontFile, WithOmega());
        ASSERT_TRUE(taken.Ok()) << taken.ErrorMessage();
        EXPECT_EQ(taken->Width(), direct->Width());
        EXPECT_EQ(taken->Height(), direct->Height());
        EXPECT_TRUE(taken->Pixels() == direct->Pixels());
        EXPECT_TRUE(taken->Has(U'Ω'));
        EXPECT_EQ(bakes.Pending(), 0u);
    }
}

TEST(FontBakes, OptionsArePartOfTheBake) {
    FontBakes bakes;
    bakes.Start(kFontFile, WithOmega());
    // Asked for without the extra codepoint, Take bakes an atlas of its own and leaves the started
    // one waiting.
    const Result<FontAtlas> plain = bakes.Take(kFontFile);
    ASSERT_TRUE(plain.Ok()) << plain.ErrorMessage();
    EXPECT_FALSE(plain->Has(U'Ω')) << "a bake with other options is not handed over";
    EXPECT_EQ(bakes.Pending(), 1u);
}

TEST(FontBakes, AFileThatDoesNotBakeIsAnErrorNamingIt) {
    FontBakes bakes;
    bakes.Start("/nonexistent/Missing.ttf");
    // A bad file shows up in the result of Take, both for a started bake and for one made on the
    // spot.
    for (int take = 0; take < 2; ++take) { // started, then not
        const Result<FontAtlas> taken = bakes.Take("/nonexistent/Missing.ttf");
        ASSERT_FALSE(taken.Ok());
        EXPECT_NE(taken.ErrorMessage().find("Missing.ttf"), std::string::npos) << taken.ErrorMessage();
    }
}

TEST(FontBakes, TheUiTakesTheFaceItsLabelsAreDrawnIn) {
    NullRenderer renderer;
    FontBakes bakes;
    UiResources::StartBakes(bakes, HH_TEST_ASSETS);
    ASSERT_EQ(bakes.Pending(), 1u);
    UiResources resources(renderer, HH_TEST_ASSETS, &bakes);
    const UiFontFace* bold = resources.Font("", true);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bakes.Pending(), 0u) << "the bold face came from the bake";
    EXPECT_TRUE(bold->atlas.Has(U'▲')) << "with the widget symbols";
}

} // namespace
} // namespace hh
