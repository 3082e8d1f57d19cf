/*
 * Tests the preload step on its own: which loads it requests, when it moves on and how it reacts
 * to a failed load. The rig starts a framework root with an idle procedure and runs the preload in
 * a second procedure machine, which is updated by hand. Load events are fired through the root's
 * event module, and the user data on each one says who asked for the load. The tests then read the
 * machine's current procedure and data, or the root's quit code and reason.
 */
#include "game/flow/ProcedurePreload.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/FrameworkRoot.h"
#include "framework/config/ConfigEvents.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/localization/LocalizationEvents.h"
#include "game/data/DRScene.h"
#include "game/common/AssetUtility.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureChangeScene.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

/// Keeps the framework root's own machine busy while the test runs a preload of its own.
class Idle final : public fw::Procedure {
public:
    std::string_view Name() const override { return "Idle"; }
};

enum class Kind { Config, Table, Dictionary };

struct Load {
    Kind kind;
    std::string assetName;
};

/// A booted framework whose frames never run, so the preload's real requests never complete: the test delivers the
/// load events itself, in the order it chooses.
struct PreloadRig : ::testing::Test {
    hh::test::TempDir data;
    World world;
    GameBoot boot{data.Path(), nullptr};
    // Owned by the object in the world, so it is valid only as long as the world is.
    fw::FrameworkRoot* root = nullptr;
    std::unique_ptr<fw::ProcedureManager> machine;
    // Owned by the machine; it also serves as the user data that marks a load as the preload's
    // own.
    ProcedurePreload* preload = nullptr;

    PreloadRig() {
        fw::FrameworkSettings settings;
        settings.assetRoot = HH_TEST_ASSETS;
        settings.dataDir = data.Path();
        settings.makeProcedures = [] {
            std::vector<std::unique_ptr<fw::Procedure>> procedures;
            procedures.push_back(std::make_unique<Idle>());
            return procedures;
        };
        settings.entranceProcedure = typeid(Idle);
        settings.onModulesReady = [this](fw::FrameworkRoot& framework) { boot.Install(framework); };
        root = &world.CreateObject("GameFramework").AddComponent<fw::FrameworkRoot>(std::move(settings));
        // What the real loads would have brought, so the scene change that follows finds its row.
        root->Config().AddConfig("Scene.Main", "1");

        std::vector<std::unique_ptr<fw::Procedure>> procedures;
        auto made = std::make_unique<ProcedurePreload>();
        preload = made.get();
        procedures.push_back(std::move(made));
        procedures.push_back(std::make_unique<ProcedureChangeScene>());
        machine = std::make_unique<fw::ProcedureManager>(std::move(procedures), typeid(ProcedurePreload));
        // Starting enters the preload, which sends its requests at once; the first test sees them
        // pending without any update.
        machine->Start();
        fw::DataTable<DRScene>* scenes = root->DataTable().GetDataTable<DRScene>();
        // The 1 in this row matches the "Scene.Main" value added above, which is how the scene
        // change ends up with "NextSceneId" 1.
        EXPECT_TRUE(scenes && scenes->AddDataRow(std::string_view("\t1\t\tMain\t0")));
    }
    // The machine goes first, while the world and the framework root its procedures work with
    // still exist.
    ~PreloadRig() override { machine.reset(); }

    // One config, six tables and one dictionary, with the config first and the dictionary last.
    // The names come from the same asset helpers the game uses, since events are matched by asset
    // name.
    static std::vector<Load> EightLoads() {
        std::vector<Load> loads = {{Kind::Config, AssetUtility::GetConfigAsset("DefaultConfig", false)}};
        for (const char* table : {"UIForm", "Entity", "Scene", "Player", "Weight", "RewardItem"})
            loads.push_back({Kind::Table, AssetUtility::GetDataTableAsset(table, false)});
        loads.push_back({Kind::Dictionary, AssetUtility::GetDictionaryAsset("Default", false, fw::Language::English)});
        return loads;
    }

    template <class TArgs>
    void Fire(const std::string& assetName, fw::UserData userData) {
        auto e = root->Event().Acquire<TArgs>();
        e->assetName = assetName;
        e->userData = std::move(userData);
        // The handlers run before this returns, so a test can check the outcome on the next line
        // without a frame. The sender is null, which leaves the user data as the only sign of who
        // asked.
        root->Event().FireNow(nullptr, std::move(e));
    }
    void Succeed(const Load& load, fw::UserData userData) {
        switch (load.kind) {
        case Kind::Config: return Fire<fw::LoadConfigSuccessEventArgs>(load.assetName, std::move(userData));
        case Kind::Table: return Fire<fw::LoadDataTableSuccessEventArgs>(load.assetName, std::move(userData));
        case Kind::Dictionary: return Fire<fw::LoadDictionarySuccessEventArgs>(load.assetName, std::move(userData));
        }
    }
    // Runs one update of 1/60 second before reading the name, so each call also gives the preload
    // a chance to move on. Calling it twice means two updates.
    std::string_view Current() {
        machine->Update(1.0f / 60.0f, 1.0f / 60.0f);
        return machine->CurrentProcedureName();
    }
};

// Stands for another requester: an object whose loads the preload must ignore.
struct Stranger : fw::Object {};

TEST_F(PreloadRig, RequestsTheConfigTheSixTablesAndTheDictionary) {
    std::map<std::string, bool> expected;
    for (const Load& load : EightLoads())
        expected.emplace(load.assetName, false);
    // The map compares keys and values, so a missing, extra or already finished load fails here.
    EXPECT_EQ(preload->LoadedFlags(), expected);
    EXPECT_EQ(root->Resource().PendingCount(), 8u);
}

TEST_F(PreloadRig, AdvancesOnlyAfterAllEightOfItsOwnSuccessesInAnyOrder) {
    std::vector<Load> loads = EightLoads();
    // Reversed, the dictionary comes first and the config last, the opposite of the order in the
    // list.
    std::reverse(loads.begin(), loads.end());
    Stranger stranger;
    // Stops one short: seven of the eight succeed, i running from 0 to 6, and only the config is
    // left for the steps below.
    for (size_t i = 0; i + 1 < loads.size(); ++i) {
        Succeed(loads[i], fw::Borrow(*preload));
        EXPECT_EQ(Current(), "ProcedurePreload") << "after " << i + 1 << " successes";
    }
    Succeed(loads.back(), fw::Borrow(stranger));
    // Empty user data must be turned down as well, not just data that points to another object.
    Succeed(loads.back(), {});
    EXPECT_EQ(Current(), "ProcedurePreload") << "a success asked for by someone else does not count";

    // The same asset name as the two ignored events, now with the right requester, so the user
    // data alone makes the difference.
    Succeed(loads.back(), fw::Borrow(*preload));
    EXPECT_EQ(Current(), "ProcedureChangeScene");
    EXPECT_EQ(machine->GetData<int32_t>("NextSceneId"), 1);
    EXPECT_EQ(machine->GetData<uint8_t>("GameMode"), uint8_t{0});
    EXPECT_FALSE(root->QuitCode());
}

TEST_F(PreloadRig, ItsOwnFailureStopsTheProgramWithTheLoadersMessage) {
    Stranger stranger;
    // Fires the same table failure for whichever requester is given, with fresh event arguments
    // each time, so the two calls differ only in user data.
    auto failure = [&](fw::UserData userData) {
        auto e = root->Event().Acquire<fw::LoadDataTableFailureEventArgs>();
        e->assetName = "Assets/GameMain/DataTables/Player.txt";
        e->errorMessage = "Assets/GameMain/DataTables/Player.txt: line 6: column 3 (BaseMoveSpeed): 'fast' is not a "
                          "number";
        e->userData = std::move(userData);
        root->Event().FireNow(nullptr, std::move(e));
    };
    failure(fw::Borrow(stranger));
    EXPECT_FALSE(root->QuitCode()) << "someone else's failed load is not the preload's business";

    failure(fw::Borrow(*preload));
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(root->QuitCode());
    EXPECT_EQ(*root->QuitCode(), 3);
    EXPECT_NE(root->QuitReason().find("Player.txt: line 6: column 3 (BaseMoveSpeed)"), std::string::npos)
        << root->QuitReason();
    // An update after the failure must not move the machine on to the scene change.
    EXPECT_EQ(Current(), "ProcedurePreload");
}

} // namespace
} // namespace hh::game
