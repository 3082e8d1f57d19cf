/*
 * Checks the path strings that AssetUtility builds from short asset names. The first test runs
 * with no game context, as both of its dictionary calls pass a language. The second test leaves
 * the language out, so the path comes from the LocalizationManager that CurrentGame makes current.
 */
#include "game/common/AssetUtility.h"

#include <gtest/gtest.h>

#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameEntry.h"
#include "support/CurrentGame.h"

namespace hh::game {
namespace {

TEST(AssetUtility, BuildsTheFrameworksAssetNames) {
    struct Case {
        std::string built;
        const char* expected;
    };
    using namespace AssetUtility;
    // The flag picks the extension: false gives the text form (.txt, or .xml for a dictionary) and
    // true gives .bytes. A slash inside a name is kept, so "Weights/Dumbbell" lands in a subfolder
    // of Entities.
    const Case cases[] = {
        {GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
        {GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
        {GetDataTableAsset("Player", false), "Assets/GameMain/DataTables/Player.txt"},
        {GetDataTableAsset("Player", true), "Assets/GameMain/DataTables/Player.bytes"},
        {GetDictionaryAsset("Default", false, fw::Language::English),
         "Assets/GameMain/Localization/English/Dictionaries/Default.xml"},
        {GetDictionaryAsset("Default", true, fw::Language::ChineseSimplified),
         "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
        {GetFontAsset("MainFont"), "Assets/GameMain/Fonts/MainFont.ttf"},
        {GetSceneAsset("Main2"), "Assets/GameMain/Scenes/Main2.scene.json"},
        {GetMusicAsset("Theme"), "Assets/GameMain/Music/Theme.wav"},
        {GetSoundAsset("Drop"), "Assets/GameMain/Sounds/Drop.wav"},
        {GetEntityAsset("Weights/Dumbbell"), "Assets/GameMain/Entities/Weights/Dumbbell.json"},
        {GetUIFormAsset("MainForm"), "Assets/GameMain/UI/UIForms/MainForm.json"},
        {GetUISoundAsset("Click"), "Assets/GameMain/UI/UISounds/Click.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST(AssetUtility, DictionaryPathFollowsTheCurrentLanguage) {
    fw::ResourceManager resources(".");
    fw::EventPool events;
    // Built from resources and events, so both are declared first and outlive it; gameEntry comes
    // last and goes before the manager it points to.
    fw::LocalizationManager localization(resources, events, fw::Language::French);
    const hh::test::CurrentGame gameEntry({.localization = &localization});
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", false),
              "Assets/GameMain/Localization/French/Dictionaries/Default.xml");
    // The language is read at each call, so the same context gives the English path right after
    // this change.
    localization.SetLanguage(fw::Language::English);
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", false),
              "Assets/GameMain/Localization/English/Dictionaries/Default.xml");
}

} // namespace
} // namespace hh::game
