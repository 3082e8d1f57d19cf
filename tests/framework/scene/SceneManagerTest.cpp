/*
 * Checks that the scene manager builds and removes a scene's objects over frames and reports each
 * outcome as an event. The fixture writes two scene files into a temporary folder and ties the
 * manager to an event pool and a world, with recorders catching the load and unload events. A test
 * requests a load or unload, calls Frame() to let the work finish, then compares the recorded
 * events with what the world holds. A load request only starts the work, so a look at the world
 * before Frame() must find nothing.
 */
#include "framework/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/FrameworkModuleRig.h"
#include "framework/scene/SceneEvents.h"
#include "support/TempDir.h"

namespace hh::fw {
namespace {

constexpr const char* kLevel = "Assets/GameMain/Scenes/Level.scene.json";
constexpr const char* kOther = "Assets/GameMain/Scenes/Other.scene.json";

struct SceneFixture : hh::test::FrameworkModuleRig<LoadSceneSuccessEventArgs, LoadSceneFailureEventArgs> {
    World world;
    // Takes a reference to the world declared above it, so that order matters: members are
    // destroyed in reverse, which ends the manager before the world it works on.
    SceneManager scenes{resources, events, world};
    test::EventRecorder<UnloadSceneSuccessEventArgs> unloaded{events};
    test::EventRecorder<UnloadSceneFailureEventArgs> unloadFailed{events};

    SceneFixture() {
        WriteScene("Level.scene.json", R"({"objects": [
            {"name": "Ground", "children": [{"name": "Tile", "position": [1, 0, 2]}]},
            {"name": "Light", "position": [0, 3, 0]}
        ]})");
        WriteScene("Other.scene.json", R"({"objects": [{"name": "Sky"}]})");
    }
    void WriteScene(const std::string& file, const std::string& text) {
        hh::test::WriteFile(dir / "GameMain/Scenes" / file, text);
    }
    /// The rig's frame, then the world's.
    void Frame() {
        // Qualified because this Frame() hides the rig's own; a plain call would recurse without
        // end.
        FrameworkModuleRig::Frame();
        world.Tick(0.02f);
    }
};

TEST_F(SceneFixture, LoadBuildsEveryRootOnALaterFrameAndUnloadRemovesThem) {
    scenes.LoadScene(kLevel, 0, Borrow(requester));
    EXPECT_TRUE(scenes.SceneIsLoading(kLevel));
    events.Dispatch();
    EXPECT_EQ(world.Find("Ground"), nullptr) << "nothing is built inside LoadScene";
    EXPECT_EQ(successes.Count(), 0u);

    Frame();
    // The streamed text is evaluated only when the check fails, so Events()[0] is not touched
    // while the list is empty.
    ASSERT_EQ(failures.Count(), 0u) << failures.Events()[0].errorMessage;
    ASSERT_EQ(successes.Count(), 1u);
    EXPECT_EQ(successes.Events()[0].assetName, kLevel);
    // User data is compared by address: the event must hand back the very object given to
    // LoadScene, not an equal one.
    EXPECT_EQ(successes.Events()[0].userData.get(), &requester);
    ASSERT_NE(world.Find("Ground/Tile"), nullptr);
    ASSERT_NE(world.Find("Light"), nullptr);
    EXPECT_EQ(world.Find("Light")->GetTransform().Position(), glm::vec3(0, 3, 0));
    EXPECT_FALSE(scenes.SceneIsLoading(kLevel));
    EXPECT_TRUE(scenes.SceneIsLoaded(kLevel));
    EXPECT_EQ(scenes.MainSceneAssetName(), kLevel);

    world.CreateObject("Keeper"); // not the scene's: stays
    scenes.UnloadScene(kLevel, Borrow(requester));
    Frame();
    EXPECT_EQ(world.Find("Ground"), nullptr);
    EXPECT_EQ(world.Find("Light"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    // Keeper alone accounts for the count of 1, so the unload left no object of the scene behind.
    EXPECT_EQ(world.ObjectCount(), 1u);
    ASSERT_EQ(unloaded.Count(), 1u);
    EXPECT_EQ(unloaded.Events()[0].assetName, kLevel);
    EXPECT_EQ(unloaded.Events()[0].userData.get(), &requester);
    EXPECT_FALSE(scenes.SceneIsLoaded(kLevel));
    EXPECT_EQ(scenes.MainSceneAssetName(), "");
}

TEST_F(SceneFixture, UnloadTakesOnlyThatScenesObjectsWhereverTheyMoved) {
    scenes.LoadScene(kLevel, 0);
    scenes.LoadScene(kOther, 0);
    Frame();
    ASSERT_EQ(successes.Count(), 2u);
    // The names come back in the order of the load requests.
    EXPECT_EQ(scenes.GetLoadedSceneAssetNames(), (std::vector<std::string>{kLevel, kOther}));
    // A level root parented under another scene's object is still the level's.
    world.Find("Light")->GetTransform().SetParent(&world.Find("Sky")->GetTransform(), false);

    scenes.UnloadScene(kLevel);
    Frame();
    EXPECT_EQ(world.Find("Ground"), nullptr);
    EXPECT_EQ(world.Find("Sky/Light"), nullptr);
    EXPECT_NE(world.Find("Sky"), nullptr);
    // With the level gone, the scene that is still loaded is the main one.
    EXPECT_EQ(scenes.MainSceneAssetName(), kOther);
}

// The error is only a part of the expected message; the test looks for it with find(), so text
// around it may change.
struct BrokenSceneCase {
    const char* text; ///< null: no file
    const char* error;
};

TEST_F(SceneFixture, ABrokenSceneFailsNamingTheFileAndPlaceAndLeavesNothing) {
    // The first case has a good object before the bad one, so it also shows that A does not
    // survive B's failure; the path counts from zero, making B /objects/1. In the second, the two
    // line breaks put the bad value on the third line, hence ":3:".
    const BrokenSceneCase cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "NoSuchThing"}]}]})",
         "Broken.scene.json: /objects/1/components/0/type: unknown component type 'NoSuchThing'"},
        {"{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": }\n]}", "Broken.scene.json:3:"},
        {R"({"objects": [{"name": ""}]})", "Broken.scene.json: /objects/0/name:"},
        {nullptr, "Broken.scene.json"},
    };
    const std::string asset = "Assets/GameMain/Scenes/Broken.scene.json";
    for (const BrokenSceneCase& c : cases) {
        // Removes the file of the case before, or the null case would find the previous scene
        // instead of no file.
        std::filesystem::remove(dir / "GameMain/Scenes/Broken.scene.json");
        if (c.text)
            WriteScene("Broken.scene.json", c.text);
        ResourceManager freshResources(dir.Path()); // the resource manager caches parsed scenes
        SceneManager fresh(freshResources, events, world);
        // A new recorder for each case starts at zero, so a count of 1 means this case's failure
        // and not an earlier one.
        test::EventRecorder<LoadSceneFailureEventArgs> broken(events);
        fresh.LoadScene(asset, 0, Borrow(requester));
        // Frame() cannot reach these local managers, so the steps run by hand: the resource update
        // lets the load fail, the dispatch delivers the event, and the tick advances the world.
        freshResources.Update();
        events.Dispatch();
        world.Tick(0.02f);
        ASSERT_EQ(broken.Count(), 1u) << c.error;
        EXPECT_EQ(broken.Events()[0].assetName, asset);
        EXPECT_EQ(broken.Events()[0].userData.get(), &requester);
        EXPECT_NE(broken.Events()[0].errorMessage.find(c.error), std::string::npos)
            << "got: " << broken.Events()[0].errorMessage;
        EXPECT_EQ(world.ObjectCount(), 0u) << "nothing of a broken scene stays: " << c.error;
        EXPECT_FALSE(fresh.SceneIsLoaded(asset));
        EXPECT_FALSE(fresh.SceneIsLoading(asset));
    }
    // The fixture's own recorder listens on the same event pool, so it would have seen a success
    // from any of the local managers.
    EXPECT_EQ(successes.Count(), 0u);
}

TEST_F(SceneFixture, LoadingTwiceOrUnloadingAnUnloadedSceneFails) {
    scenes.LoadScene(kLevel, 0);
    // The second request arrives while the first is pending. It fails alone and carries its own
    // user data, while the first still completes and builds a single Ground.
    scenes.LoadScene(kLevel, 0, Borrow(requester));
    Frame();
    ASSERT_EQ(failures.Count(), 1u);
    EXPECT_NE(failures.Events()[0].errorMessage.find("already loading"), std::string::npos);
    EXPECT_EQ(failures.Events()[0].userData.get(), &requester);
    EXPECT_EQ(world.FindAll("Ground").size(), 1u);

    scenes.UnloadScene(kOther, Borrow(requester));
    Frame();
    ASSERT_EQ(unloadFailed.Count(), 1u);
    EXPECT_EQ(unloadFailed.Events()[0].assetName, kOther);
    EXPECT_NE(unloadFailed.Events()[0].errorMessage.find("not loaded"), std::string::npos);
}

} // namespace
} // namespace hh::fw
