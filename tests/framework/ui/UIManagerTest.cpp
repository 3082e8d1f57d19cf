/*
 * Exercises the life of UI forms: opening, depth order, covering and pausing, refocusing, reuse,
 * cancelling and failure, as well as the groups that hold them. Rig joins a world, event pool,
 * resource manager and UI manager, writes small form files that carry a ProbeForm, and stores the
 * events it hears. A test makes a request, calls Pump() to let frames pass, then reads the stored
 * events and the hook journal of the ProbeForm. Opens finish on a later frame and their events
 * wait for the next dispatch, so seeing both takes two pumps.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "support/TempDir.h"

namespace hh::fw {
namespace {

/// Writes down every hook the manager and the group run.
class ProbeForm : public UIFormLogic {
public:
    // Belongs to the logic object and is not cleared on close, so a form that is reused keeps the
    // entries of its earlier opening.
    std::vector<std::string> journal;
    // Kept apart from the journal so that frames passing do not bury the last real hook, which
    // tests read with journal.back().
    int updates = 0;
    UserData openData;

    // Matches whole entries, so a depth change is counted only under its full text, such as "depth
    // 1 0".
    int Count(const std::string& hook) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), hook));
    }
    /// The depth pairs OnDepthChanged delivered, in order.
    std::vector<std::string> Depths() const {
        std::vector<std::string> depths;
        // Keeps the entries that begin with "depth"; rfind limited to position 0 is a prefix test.
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(depths),
                     [](const std::string& entry) { return entry.rfind("depth", 0) == 0; });
        return depths;
    }

protected:
    // Like the other overrides, runs the base version first and notes the hook afterwards, so the
    // entry stands for a hook whose base part is done.
    void OnInit(const UserData& userData) override {
        UIFormLogic::OnInit(userData);
        journal.push_back("init");
    }
    void OnRecycle() override {
        UIFormLogic::OnRecycle();
        journal.push_back("recycle");
    }
    void OnOpen(const UserData& userData) override {
        UIFormLogic::OnOpen(userData);
        journal.push_back("open");
        // Holds the data of the latest open only; a reopen replaces it.
        openData = userData;
    }
    void OnClose(bool isShutdown, const UserData& userData) override {
        UIFormLogic::OnClose(isShutdown, userData);
        journal.push_back("close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        journal.push_back("pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        journal.push_back("resume");
    }
    void OnCover() override {
        UIFormLogic::OnCover();
        journal.push_back("cover");
    }
    void OnReveal() override {
        UIFormLogic::OnReveal();
        journal.push_back("reveal");
    }
    void OnRefocus(const UserData& userData) override {
        UIFormLogic::OnRefocus(userData);
        journal.push_back("refocus");
    }
    void OnUpdate(float elapsed, float realElapsed) override {
        UIFormLogic::OnUpdate(elapsed, realElapsed);
        ++updates;
    }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override {
        UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
        // Group depth comes first, then the form's place in the group: the bottom form of a group
        // at depth 1 gives "depth 1 0".
        journal.push_back(fmt::format("depth {} {}", uiGroupDepth, depthInUIGroup));
    }
};

/// A group helper as the game writes one: a behaviour on the group's object.
class DepthHelper : public Behaviour, public IUIGroupHelper {
public:
    // Every call is kept, repeats included, so a test can prove that a depth was not sent.
    std::vector<int> depths;
    void SetDepth(int depth) override { depths.push_back(depth); }
};

// An empty object passed as user data; tests compare its address to see that the same instance
// comes through.
struct Note : Object {};

// Asset("A") gives "Assets/GameMain/UI/UIForms/A.json", while WriteForm puts the file at
// GameMain/UI/UIForms/A.json in the temporary folder. The two must stay in step, with the folder
// standing in for "Assets".
std::string Asset(const std::string& name) { return "Assets/GameMain/UI/UIForms/" + name + ".json"; }

// Filled by position in Rig's failure handler. The three strings share a type, so changing their
// order here without changing it there would compile and mix them up.
struct FailedRecord {
    int serialId;
    std::string assetName, groupName, error;
    bool pauseCovered;
    UserData userData;
};

/// A world with the managers the UI manager needs, pumped frame by frame like the program does.
struct Rig {
    Rig() {
        // The form files name this type as a string, so it has to be registered before any of them
        // is opened.
        world.Registry().RegisterType<ProbeForm>("ProbeForm", nullptr);
        events.Subscribe(OpenUIFormSuccessEventArgs::EventId(), [this](Object*, const GameEventArgs& args) {
            const auto& e = static_cast<const OpenUIFormSuccessEventArgs&>(args);
            opened.push_back(e.UIForm().SerialId());
            openedData.push_back(e.UserData());
        });
        events.Subscribe(OpenUIFormFailureEventArgs::EventId(), [this](Object*, const GameEventArgs& args) {
            const auto& e = static_cast<const OpenUIFormFailureEventArgs&>(args);
            failed.push_back({e.SerialId(), e.UIFormAssetName(), e.UIGroupName(), e.ErrorMessage(),
                              e.PauseCoveredUIForm(), e.UserData()});
        });
        events.Subscribe(CloseUIFormCompleteEventArgs::EventId(), [this](Object*, const GameEventArgs& args) {
            closed.push_back(static_cast<const CloseUIFormCompleteEventArgs&>(args).SerialId());
        });
        ui.AddUIGroup("Default", 1);
        // Doubled braces are fmt's way to write a literal one; for A the file reads {"name": "A",
        // "components": [{"type": "ProbeForm"}]}.
        for (const char* name : {"A", "B", "C"})
            WriteForm(name, fmt::format(R"({{"name": "{}", "components": [{{"type": "ProbeForm"}}]}})", name));
    }
    // The event handlers capture this, so a copied Rig would have its events recorded in the
    // original.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    void WriteForm(const std::string& name, const std::string& json) {
        test::WriteFile(dir / "GameMain/UI/UIForms" / (name + ".json"), json);
    }

    /// One frame in the program's order.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Dispatch runs before the resource and UI updates, so an event raised by either of
            // those waits for the next frame. This is why one pump opens a form and a second one
            // reports it.
            world.Tick(0.1f);
            events.Dispatch();
            resources.Update();
            ui.Update(0.1f, 0.1f);
        }
    }

    int Open(const std::string& name, bool pauseCovered = false) {
        return ui.OpenUIForm(Asset(name), "Default", 99, pauseCovered);
    }
    // The form must be open; one that is still loading or already closed is not found and trips
    // the assertion instead of giving a null reference.
    UIForm& Form(int serialId) {
        UIForm* form = ui.GetUIForm(serialId);
        HH_ASSERT(form != nullptr, "no such form in the test");
        return *form;
    }
    // Casting to a reference throws std::bad_cast if the logic is some other type, so a wrong form
    // can't pass unnoticed.
    ProbeForm& Probe(int serialId) { return dynamic_cast<ProbeForm&>(Form(serialId).Logic()); }
    // Counts the objects under the Default group, to show that a cancelled or failed open leaves
    // none. The group object must exist, which the constructor ensures.
    int HolderChildCount() { return world.Find("UI Form Instances/Default")->GetTransform().ChildCount(); }

    // The order of these members is needed: resources takes the path of dir, and ui takes world,
    // events and resources. Destruction runs in reverse, so ui goes before the three it refers to.
    test::TempDir dir;
    World world;
    EventPool events;
    ResourceManager resources{dir.Path()};
    UIManager ui{world, events, resources};
    std::vector<int> opened;
    std::vector<UserData> openedData;
    std::vector<FailedRecord> failed;
    std::vector<int> closed;
};

// Gives each test a fresh Rig with its members in direct reach. Tests that loop over cases are
// plain TESTs and build one Rig per case.
class UIManagerTest : public ::testing::Test, public Rig {};

TEST_F(UIManagerTest, OpenCompletesOnALaterFrameWithIncreasingSerialIds) {
    auto note = std::make_shared<Note>();
    const int first = ui.OpenUIForm(Asset("A"), "Default", 99, false, note);
    // A second open of the same asset while the first is loading is allowed and leads to a
    // separate form with its own serial id.
    const int second = Open("A");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(ui.IsLoadingUIForm(first));
    EXPECT_TRUE(ui.IsLoadingUIForm(Asset("A")));
    EXPECT_FALSE(ui.HasUIForm(first));

    Pump();
    ASSERT_TRUE(ui.HasUIForm(first));
    EXPECT_FALSE(ui.IsLoadingUIForm(Asset("A")));
    EXPECT_TRUE(opened.empty()) << "the event waits for the next dispatch";
    Pump();
    EXPECT_EQ(opened, (std::vector<int>{1, 2}));
    EXPECT_EQ(openedData[0].get(), note.get());
    EXPECT_EQ(Probe(first).openData.get(), note.get());

    EXPECT_EQ(ui.GetUIForm(Asset("A")), &Form(second)) << "the topmost form of the asset";
    EXPECT_EQ(ui.GetUIForms(Asset("A")).size(), 2u);
    EXPECT_EQ(Form(first).Handle().Parent(), world.Find("UI Form Instances/Default"));
    EXPECT_EQ(&Form(first).Group(), ui.GetUIGroup("Default"));
    EXPECT_EQ(&Probe(first).UIForm(), &Form(first));
    EXPECT_TRUE(Probe(first).Available());
}

TEST_F(UIManagerTest, DepthsCountFromTheBottomAndAreToldOnlyWhenTheyChange) {
    const int a = Open("A"), b = Open("B"), c = Open("C");
    Pump();
    // Comparing the whole list shows that A heard one depth only: B and C arriving above it did
    // not change its place.
    EXPECT_EQ(Probe(a).Depths(), std::vector<std::string>{"depth 1 0"});
    EXPECT_EQ(Probe(b).Depths(), std::vector<std::string>{"depth 1 1"});
    EXPECT_EQ(Probe(c).Depths(), std::vector<std::string>{"depth 1 2"});
    EXPECT_EQ(Form(a).DepthInUIGroup(), 0);
    EXPECT_EQ(Form(c).DepthInUIGroup(), 2);
    EXPECT_EQ(ui.GetUIGroup("Default")->CurrentUIForm(), &Form(c));

    // Takes effect without a pump. C drops from 2 to 1 and is told; A stays at 0 and hears
    // nothing.
    ui.CloseUIForm(b);
    EXPECT_EQ(Probe(a).Depths(), std::vector<std::string>{"depth 1 0"});
    EXPECT_EQ(Probe(c).Depths(), (std::vector<std::string>{"depth 1 2", "depth 1 1"}));

    // A new group depth changes the pair for every form, so both hear it although their places in
    // the group stay the same.
    ui.GetUIGroup("Default")->SetDepth(2);
    EXPECT_EQ(Probe(a).Depths().back(), "depth 2 0");
    EXPECT_EQ(Probe(c).Depths().back(), "depth 2 1");
}

TEST_F(UIManagerTest, RefocusMovesTheFormToTheTop) {
    const int a = Open("A"), b = Open("B"), c = Open("C");
    Pump();
    auto note = std::make_shared<Note>();
    ui.RefocusUIForm(Form(a), note);

    UIGroup& group = *ui.GetUIGroup("Default");
    // The list runs from the top down. From the bottom the order was A, B, C and is now B, C, A,
    // which gives the depths 0, 1 and 2 checked below.
    EXPECT_EQ(group.GetAllUIForms(), (std::vector<UIForm*>{&Form(a), &Form(c), &Form(b)}));
    // The refocus hook comes last, after the form has its new depth and has been revealed.
    EXPECT_EQ(Probe(a).journal.back(), "refocus");
    EXPECT_EQ(Probe(a).Depths().back(), "depth 1 2");
    EXPECT_EQ(Probe(b).Depths().back(), "depth 1 0");
    EXPECT_EQ(Probe(c).Depths().back(), "depth 1 1");
    EXPECT_EQ(Probe(a).Count("reveal"), 2) << "revealed when opened and again when refocused";
    // C was on top until now; its cover hook follows the news of its lower depth.
    EXPECT_EQ(Probe(c).journal.back(), "cover");
}

TEST(UIManager, PausingFormsPauseTheFormsBelowThemUntilTheyClose) {
    struct Case {
        const char* name;
        bool pauseCovered;
    };
    for (const Case& c : {Case{"pausing form on top", true}, Case{"covering form on top", false}}) {
        Rig r;
        const int below = r.Open("A");
        r.Pump();
        const int top = r.Open("B", c.pauseCovered);
        r.Pump();
        ProbeForm& covered = r.Probe(below);
        EXPECT_EQ(covered.Count("cover"), 1) << c.name;
        // Being covered and being paused are separate: both cases give a cover hook, but only a
        // form opened with pauseCovered pauses what lies below.
        EXPECT_EQ(covered.Count("pause"), c.pauseCovered ? 1 : 0) << c.name;
        EXPECT_EQ(covered.Visible(), !c.pauseCovered) << c.name;
        EXPECT_EQ(covered.Owner().ActiveSelf(), !c.pauseCovered) << c.name << ": a paused form is hidden";
        // The form has been updating since it opened, so the checks use the growth from here and
        // not the total.
        const int updatesBefore = covered.updates;
        r.Pump(2);
        EXPECT_EQ(covered.updates, updatesBefore + (c.pauseCovered ? 0 : 2)) << c.name;

        // Closing restores the form below at once, before any pump, and the reveal hook comes
        // after the resume.
        r.ui.CloseUIForm(top);
        EXPECT_EQ(covered.journal.back(), "reveal") << c.name;
        EXPECT_EQ(covered.Count("resume"), c.pauseCovered ? 2 : 1) << c.name << ": resumed at open and after the pause";
        EXPECT_TRUE(covered.Visible()) << c.name;
        r.Pump();
        // One more frame adds one update in both cases: 0 + 1 for the form that was paused, 2 + 1
        // for the one that was only covered.
        EXPECT_EQ(covered.updates, updatesBefore + (c.pauseCovered ? 1 : 3)) << c.name;
    }
}

TEST_F(UIManagerTest, ClosedFormIsReusedByTheNextOpenOfItsAsset) {
    const int first = Open("A");
    Pump();
    // These references are used after the close, which works because a closed form's object is
    // kept for reuse and not destroyed.
    GameObject& object = Form(first).Handle();
    ProbeForm& logic = Probe(first);
    ui.CloseUIForm(first);
    // The form leaves the manager immediately, while the close event is seen only after a pump.
    EXPECT_FALSE(ui.HasUIForm(first));
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(logic.Available());
    Pump();
    EXPECT_EQ(closed, std::vector<int>{first});

    const int again = Open("A");
    // Runs the UI update alone, without the rest of a frame, to catch a reuse that would finish
    // too early.
    ui.Update(0.1f, 0.1f); // same frame as the request
    EXPECT_TRUE(ui.IsLoadingUIForm(again)) << "a pooled open completes on a later frame too";
    Pump();
    ASSERT_TRUE(ui.HasUIForm(again));
    // Same object and same logic, but a new serial id: old ids do not come back to life with the
    // reused form.
    EXPECT_EQ(&Form(again).Handle(), &object);
    EXPECT_EQ(&Probe(again), &logic);
    EXPECT_EQ(Form(again).SerialId(), again);
    EXPECT_TRUE(object.ActiveSelf());
    // Init ran once for two opens, so one-time setup belongs there and work for each opening
    // belongs in the open hook.
    EXPECT_EQ(logic.Count("init"), 1);
    EXPECT_EQ(logic.Count("recycle"), 1);
    EXPECT_EQ(logic.Count("open"), 2);
    // An unchanged depth is normally not repeated, but a reopened form hears "depth 1 0" again
    // because it starts afresh.
    EXPECT_EQ(logic.Depths(), (std::vector<std::string>{"depth 1 0", "depth 1 0"})) << "told again after a reopen";
}

TEST_F(UIManagerTest, CloseWhileLoadingCancelsTheOpen) {
    const int serialId = Open("A");
    ui.CloseUIForm(serialId);
    // An ordinary open needs two pumps to be reported; three leave time for a cancelled one to
    // show up by mistake.
    Pump(3);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(ui.IsLoadingUIForm(serialId));
    EXPECT_FALSE(ui.HasUIForm(serialId));
    EXPECT_EQ(HolderChildCount(), 0);
}

TEST(UIManager, FailedOpensRaiseFailureNamingTheCause) {
    struct Case {
        const char* name;
        std::string asset;
        std::string group;
        std::string expected;
    };
    // Each case fails for a different reason: no file, a readable form that lacks a logic
    // component, and a group that was never added although its asset is good.
    const Case cases[] = {
        {"missing asset", Asset("Missing"), "Default", "Missing.json"},
        {"form without logic", Asset("Plain"), "Default", "UI form '" + Asset("Plain") + "' has no form logic"},
        {"unknown group", Asset("A"), "Nowhere", "UI group 'Nowhere' does not exist"},
    };
    for (const Case& c : cases) {
        Rig r;
        r.WriteForm("Plain", R"({"name": "Plain"})");
        // The error count is shared by the whole process, so only the difference is compared.
        const int errorsBefore = Log::ErrorCount();
        auto note = std::make_shared<Note>();
        // Even an open that is bound to fail returns a serial id, and the failure event carries
        // the same one.
        const int serialId = r.ui.OpenUIForm(c.asset, c.group, 99, true, note);
        r.Pump(2);
        ASSERT_EQ(r.failed.size(), 1u) << c.name;
        const FailedRecord& f = r.failed[0];
        EXPECT_EQ(f.serialId, serialId) << c.name;
        EXPECT_EQ(f.assetName, c.asset) << c.name;
        EXPECT_EQ(f.groupName, c.group) << c.name;
        EXPECT_TRUE(f.pauseCovered) << c.name;
        EXPECT_EQ(f.userData.get(), note.get()) << c.name;
        EXPECT_NE(f.error.find(c.expected), std::string::npos) << c.name << ": " << f.error;
        EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1) << c.name << ": the failure is logged";
        EXPECT_TRUE(r.opened.empty()) << c.name;
        EXPECT_EQ(r.HolderChildCount(), 0) << c.name << ": a failed build leaves nothing behind";
    }
}

TEST_F(UIManagerTest, GroupsAreAddedOnceAndTheirHelperHearsTheDepth) {
    DepthHelper* helper = nullptr;
    // Called with the new group's object. It adds the helper there and keeps its address, so the
    // test can inspect the instance the group uses.
    auto addHelper = [&](GameObject& groupObject) -> IUIGroupHelper& {
        helper = &groupObject.AddComponent<DepthHelper>();
        return *helper;
    };
    ASSERT_TRUE(ui.AddUIGroup("Dialogs", 3, addHelper));
    // A taken name is refused. The depth 4 never reaches the helper, whose list below holds only 3
    // from the first add and 5 from SetDepth.
    EXPECT_FALSE(ui.AddUIGroup("Dialogs", 4));
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(&helper->Owner(), world.Find("UI Form Instances/Dialogs"));
    ui.GetUIGroup("Dialogs")->SetDepth(5);
    EXPECT_EQ(helper->depths, (std::vector<int>{3, 5}));
    EXPECT_EQ(ui.GetUIGroup("Dialogs")->Depth(), 5);
    // Default, added by Rig, and Dialogs make two; the refused add left no third.
    ASSERT_EQ(ui.GetAllUIGroups().size(), 2u);
    EXPECT_EQ(ui.GetAllUIGroups()[1]->Name(), "Dialogs");
}

} // namespace
} // namespace hh::fw
