/*
 * Runs a FrameworkRoot inside a real World to check two things that need the whole framework: the
 * frame timing of an asynchronous config load, and sound following an application pause. The first
 * test moves from a loading procedure to a loaded one by way of an event; the second measures the
 * samples that a disk audio device writes.
 */
#include "framework/FrameworkRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/config/ConfigEvents.h"
#include "support/DiskAudio.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace hh::fw {
namespace {

class Loaded final : public Procedure {
public:
    std::string_view Name() const override { return "Loaded"; }
};

/// Asks for the config on enter and moves on once its own load succeeds.
class Loading final : public Procedure {
public:
    // Holds a reference to the caller's pointer because the procedure may be made before
    // AddComponent has returned the root; the pointer is followed later, in the callbacks.
    explicit Loading(FrameworkRoot*& root) : m_Root(root) {}
    std::string_view Name() const override { return "Loading"; }
    uint64_t enteredFrame = 0;
    uint64_t doneFrame = 0;

    void OnEnter(ProcedureManager&) override {
        enteredFrame = m_Root->GetWorld().GetClock().FrameCount();
        // Subscribing comes before ReadData so that the result cannot be missed. The handler
        // captures this, which is why OnLeave removes the subscription by its id.
        m_Subscription = m_Root->Event().Subscribe(
            LoadConfigSuccessEventArgs::EventId(), [this](Object*, const GameEventArgs& e) {
                // The event is shared by config loads in general, so the user data passed to
                // ReadData, this procedure's own address, picks out its own.
                if (static_cast<const LoadConfigSuccessEventArgs&>(e).userData.get() == this)
                    m_Done = true;
            });
        m_Root->Config().ReadData("Assets/GameMain/Configs/DefaultConfig.txt", 100, Borrow(*this));
    }
    void OnUpdate(ProcedureManager& owner, float, float) override {
        if (!m_Done)
            return;
        doneFrame = m_Root->GetWorld().GetClock().FrameCount();
        ChangeState<Loaded>(owner);
    }
    void OnLeave(ProcedureManager&, bool) override {
        m_Root->Event().Unsubscribe(LoadConfigSuccessEventArgs::EventId(), m_Subscription);
    }

private:
    FrameworkRoot*& m_Root;
    EventPool::SubscriptionId m_Subscription = 0;
    bool m_Done = false;
};

TEST(FrameworkRoot, RunsTheEntranceProcedureAndDeliversLoadsOnLaterFrames) {
    test::TempDir dir;
    // The file sits directly under the asset root, while the load asks for it with a leading
    // Assets folder: the root takes that folder's place.
    test::WriteFile(dir / "GameMain/Configs/DefaultConfig.txt", "#\tName\t\tValue\n\tScene.Main\t\t1\n");
    World world;
    FrameworkRoot* root = nullptr;
    Loading* loading = nullptr;
    FrameworkSettings settings;
    settings.assetRoot = dir.Path();
    settings.dataDir = dir.Path();
    settings.makeProcedures = [&] {
        std::vector<std::unique_ptr<Procedure>> list;
        auto first = std::make_unique<Loading>(root);
        // The raw pointer lets the test read the frame numbers after ownership has moved into the
        // list.
        loading = first.get();
        list.push_back(std::move(first));
        list.push_back(std::make_unique<Loaded>());
        return list;
    };
    settings.entranceProcedure = typeid(Loading);
    root = &world.CreateObject("GameFramework").AddComponent<FrameworkRoot>(std::move(settings));
    for (int i = 0; i < 5; ++i)
        world.Tick(1.0f / 60.0f);
    EXPECT_EQ(root->Procedure().CurrentProcedureName(), "Loaded");
    EXPECT_EQ(root->Config().GetInt("Scene.Main"), 1);
    // Entered on frame 1, read on frame 2, delivered at frame 3's dispatch.
    EXPECT_EQ(loading->enteredFrame, 1u);
    // Frame 3 also fixes the order within a frame: events are dispatched before the procedure
    // updates. The other order would give 4.
    EXPECT_EQ(loading->doneFrame, 3u);
}

// The game losing focus pauses the world; its sound goes quiet with it and resumes where it was.
TEST(FrameworkRoot, SoundPausesWithTheApplication) {
    test::TempDir dir;
    test::WriteWav(dir / "GameMain/Music/Theme.wav", test::SineSamples(4.0, 220.0, 22050), 22050);
    test::DiskAudio disk;
    // Declared before the world, so it is destroyed after it; the root in that world is handed a
    // pointer to this system.
    AudioSystem audio(AudioConfig{.openDevice = true, .device = {.driver = "disk"}});
    ASSERT_TRUE(audio.HasDevice());
    World world;
    FrameworkSettings settings;
    settings.assetRoot = dir.Path();
    settings.dataDir = dir.Path();
    settings.makeProcedures = [] {
        std::vector<std::unique_ptr<Procedure>> list;
        list.push_back(std::make_unique<Loaded>());
        return list;
    };
    settings.entranceProcedure = typeid(Loaded);
    settings.audio = &audio;
    auto& root = world.CreateObject("GameFramework").AddComponent<FrameworkRoot>(std::move(settings));
    world.Tick(1.0f / 60.0f);
    root.Sound().PlaySound("Assets/GameMain/Music/Theme.wav", "Music");
    disk.WaitFor(0.5);

    // The world is not ticked again after the sound starts, so the pause has to reach the audio
    // through this call and not through a later frame.
    world.SendApplicationPause(true);
    // What the device had written when the pause was sent, plus a block it may have mixed already.
    const size_t pausedFrom = disk.Samples().size() + 2048;
    // Sample counts become seconds at 22050 per second, so this waits for 0.4 s of output beyond
    // the point where silence is expected.
    disk.WaitFor(static_cast<double>(pausedFrom) / 22050.0 + 0.4);
    const std::vector<int16_t> paused = disk.Samples();
    // Stops the test if no such output exists, since the range built below would otherwise be
    // empty or reversed.
    ASSERT_GT(paused.size(), pausedFrom);
    EXPECT_EQ(test::Peak({paused.begin() + static_cast<std::ptrdiff_t>(pausedFrom), paused.end()}), 0)
        << "silent while paused";

    world.SendApplicationPause(false);
    // Waits for half a second more than the paused recording, so the part checked next was written
    // after it.
    disk.WaitFor(static_cast<double>(paused.size()) / 22050.0 + 0.5);
    const std::vector<int16_t> resumed = disk.Samples();
    EXPECT_GT(test::Peak({resumed.begin() + static_cast<std::ptrdiff_t>(paused.size()), resumed.end()}), 5000)
        << "the music comes back";
}

} // namespace
} // namespace hh::fw
