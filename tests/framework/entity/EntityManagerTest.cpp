/*
 * Exercises the entity manager end to end: showing, hiding, pooling, attaching, failing and
 * auto-releasing entities against a real world, event pool and resource manager. Rig owns those
 * objects, writes small JSON templates into a temporary folder and collects the manager's events
 * in vectors. Tests request a show or hide, advance frames with Pump, then compare the manager's
 * lookups, the collected events and the counters kept by probe logics. A show needs a frame to
 * complete and its event one more, so the number of pumped frames before a check matters.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "support/TempDir.h"

namespace hh::fw {
namespace {

/// Counts the hooks the manager runs.
class ProbeLogic : public EntityLogic {
public:
    // The counters belong to the logic object and nothing resets them, so a pooled instance keeps
    // adding to them across shows. That is how the tests tell a reused logic from a fresh one.
    int inits = 0, recycles = 0, shows = 0, hides = 0, updates = 0;
    UserData initData, showData;
    // Null unless currently attached: set by the attach hook and cleared by the detach hook.
    EntityLogic* attachedTo = nullptr;
    // Grows with each attach and is not trimmed on detach, so attaching the same child twice
    // leaves two entries.
    std::vector<EntityLogic*> attachedChildren;

protected:
    void OnInit(const UserData& userData) override {
        // Each override here runs the base hook first, so the probe records on top of the base
        // class's own work instead of replacing it.
        EntityLogic::OnInit(userData);
        ++inits;
        initData = userData;
    }
    void OnRecycle() override {
        EntityLogic::OnRecycle();
        ++recycles;
    }
    void OnShow(const UserData& userData) override {
        EntityLogic::OnShow(userData);
        ++shows;
        showData = userData;
    }
    void OnHide(bool isShutdown, const UserData& userData) override {
        EntityLogic::OnHide(isShutdown, userData);
        ++hides;
    }
    void OnAttachTo(EntityLogic& parent, Transform& parentTransform, const UserData& userData) override {
        EntityLogic::OnAttachTo(parent, parentTransform, userData);
        attachedTo = &parent;
    }
    void OnDetachFrom(EntityLogic& parent, const UserData& userData) override {
        EntityLogic::OnDetachFrom(parent, userData);
        attachedTo = nullptr;
    }
    void OnAttached(EntityLogic& child, Transform& parentTransform, const UserData& userData) override {
        EntityLogic::OnAttached(child, parentTransform, userData);
        attachedChildren.push_back(&child);
    }
    void OnUpdate(float elapsed, float realElapsed) override {
        EntityLogic::OnUpdate(elapsed, realElapsed);
        ++updates;
    }
};

class OtherLogic : public EntityLogic {};

/// Hides the entities it is given from its next update hook, itself included if named.
class HidingLogic : public ProbeLogic {
public:
    // Must be set before toHide is filled; an update with an empty list doesn't touch it.
    EntityManager* manager = nullptr;
    std::vector<int> toHide;

protected:
    void OnUpdate(float elapsed, float realElapsed) override {
        ProbeLogic::OnUpdate(elapsed, realElapsed);
        // The exchange empties toHide before the first hide runs, so each id is hidden by one
        // update and the loop walks a list that no hook can change. With {3, 2} on entity 2,
        // entity 3 goes first and the logic then hides itself from inside its own hook.
        for (int id : std::exchange(toHide, {}))
            manager->HideEntity(id);
    }
};

/// Looks itself up by its handle while it is being hidden.
class SelfFindingLogic : public ProbeLogic {
public:
    // Must be set before the entity is hidden, because the hide hook dereferences it without a
    // check.
    EntityManager* manager = nullptr;
    bool foundWhileHiding = false;

protected:
    void OnHide(bool isShutdown, const UserData& userData) override {
        // The lookup comes before the base hook, while the handle of the ending show is still
        // expected to resolve. Once the hide has finished, ShownHandle is null and the same lookup
        // could not succeed.
        foundWhileHiding = manager->GetEntity(ShownHandle()) == &Entity();
        ProbeLogic::OnHide(isShutdown, userData);
    }
};

// Carries no data: tests compare its address to see that the very object passed to ShowEntity
// comes back in hooks and events.
struct Note : Object {};

// Asset("Crate") gives "Assets/GameMain/Entities/Crate.json", which the resource manager finds as
// GameMain/Entities/Crate.json under its root, the place WriteTemplate writes to.
std::string Asset(const std::string& name) { return "Assets/GameMain/Entities/" + name + ".json"; }

// Copied out of the event's arguments during dispatch, so tests can read it after the handler has
// returned. The entity is a plain pointer, used for comparing identity.
struct ShownRecord {
    int id;
    FrameworkEntity* entity;
    std::type_index logicType;
    UserData userData;
};

struct FailedRecord {
    int id;
    std::string assetName, groupName, error;
    UserData userData;
};

/// A world with the managers the entity manager needs, pumped frame by frame like the program does.
struct Rig {
    // The handlers capture this and append to the record vectors in dispatch order. Each
    // static_cast relies on the event id it subscribed to, since the id decides which argument
    // class arrives.
    Rig() {
        events.Subscribe(ShowEntitySuccessEventArgs::EventId(), [this](Object*, const GameEventArgs& args) {
            const auto& e = static_cast<const ShowEntitySuccessEventArgs&>(args);
            shown.push_back({e.Entity().Id(), &e.Entity(), e.LogicType(), e.UserData()});
        });
        events.Subscribe(ShowEntityFailureEventArgs::EventId(), [this](Object*, const GameEventArgs& args) {
            const auto& e = static_cast<const ShowEntityFailureEventArgs&>(args);
            failed.push_back({e.EntityId(), e.EntityAssetName(), e.EntityGroupName(), e.ErrorMessage(), e.UserData()});
        });
        events.Subscribe(HideEntityCompleteEventArgs::EventId(), [this](Object*, const GameEventArgs& args) {
            hidden.push_back(static_cast<const HideEntityCompleteEventArgs&>(args).EntityId());
        });
        // The release interval and expiry of 60 s and the capacity of 30 keep auto-release out of
        // tests that pump a few 0.1 s frames. The release test adds a group with tighter limits.
        entities.AddEntityGroup("Props", 60.0f, 30, 60.0f, 0);
        WriteTemplate("Crate", R"({"name": "Crate"})");
    }
    // A copy would leave the subscribed handlers pointing at the first rig, and the entity manager
    // referring to its world, events and resources.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    void WriteTemplate(const std::string& name, const std::string& json) {
        test::WriteFile(dir / "GameMain/Entities" / (name + ".json"), json);
    }

    /// One frame in the program's order.
    void Pump(int frames = 1) {
        // Events are dispatched before the entity update, so an event raised in that update is
        // delivered by the next Pump. A hide called between two Pumps has its event delivered by
        // the first one that follows.
        for (int i = 0; i < frames; ++i) {
            world.Tick(0.1f);
            events.Dispatch();
            resources.Update();
            entities.Update(0.1f, 0.1f);
        }
    }

    // Fails the assertion for an id that isn't shown, and throws std::bad_cast if the logic
    // doesn't derive from ProbeLogic, as with OtherLogic.
    ProbeLogic& LogicOf(int id) {
        FrameworkEntity* entity = entities.GetEntity(id);
        HH_ASSERT(entity != nullptr, "no such entity in the test");
        return dynamic_cast<ProbeLogic&>(entity->Logic());
    }
    // Counts the instances under the group's holder, shown or pooled; one attached to another
    // entity sits under its parent instead. The group must exist, as the result of Find is used
    // unchecked.
    int HolderChildCount(const std::string& group) {
        return world.Find("Entity Instances/" + group)->GetTransform().ChildCount();
    }

    // Declaration order matters: the resource manager takes the folder's path and the entity
    // manager takes references to the three members above it. Destruction runs in reverse, so the
    // entity manager goes before what it refers to.
    test::TempDir dir;
    World world;
    EventPool events;
    ResourceManager resources{dir.Path()};
    EntityManager entities{world, events, resources};
    std::vector<ShownRecord> shown;
    std::vector<FailedRecord> failed;
    std::vector<int> hidden;
};

// Inheriting Rig lets test bodies use its members directly, with a new rig for each test. Tests
// that loop over cases build a Rig per case instead.
class EntityManagerTest : public ::testing::Test, public Rig {};

TEST_F(EntityManagerTest, ShowCompletesOnALaterFrameAndReportsTheUserData) {
    auto note = std::make_shared<Note>();
    entities.ShowEntity<ProbeLogic>(-1, Asset("Crate"), "Props", 80, note);
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));

    // The show completes in this frame's entity update, after the frame's dispatch has passed, so
    // the entity exists while the shown list is still empty. The second Pump delivers the event.
    Pump();
    ASSERT_TRUE(entities.HasEntity(-1));
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    EXPECT_TRUE(shown.empty()) << "the event waits for the next dispatch";
    Pump();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, -1);
    // Comparing raw pointers checks that it is the same object, not an equal one.
    EXPECT_EQ(shown[0].userData.get(), note.get());
    EXPECT_EQ(shown[0].logicType, std::type_index(typeid(ProbeLogic)));

    FrameworkEntity& entity = *entities.GetEntity(-1);
    EXPECT_EQ(shown[0].entity, &entity);
    EXPECT_EQ(entity.EntityAssetName(), Asset("Crate"));
    EXPECT_EQ(entity.Group().Name(), "Props");
    EXPECT_EQ(entity.Handle().Name(), "Crate");
    EXPECT_EQ(entity.Handle().Parent(), world.Find("Entity Instances/Props"));
    ProbeLogic& logic = LogicOf(-1);
    EXPECT_EQ(&logic.Entity(), &entity);
    EXPECT_EQ(logic.initData.get(), note.get());
    EXPECT_EQ(logic.showData.get(), note.get());
    EXPECT_TRUE(logic.Available());
    EXPECT_TRUE(logic.Visible());
}

TEST_F(EntityManagerTest, HiddenInstanceIsPooledAndReusedWithoutASecondInit) {
    entities.ShowEntity<ProbeLogic>(1, Asset("Crate"), "Props", 0);
    Pump();
    ProbeLogic& logic = LogicOf(1);
    GameObject& object = logic.Owner();

    // Hiding takes effect within the call: the checks up to the next Pump run without a frame in
    // between.
    entities.HideEntity(1);
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_FALSE(object.ActiveSelf()) << "a pooled instance waits deactivated";
    EXPECT_FALSE(logic.Available());
    // InstanceCount covers idle pooled instances, not shown ones: it is 1 here and drops to 0 once
    // the instance is taken for id 2.
    EXPECT_EQ(entities.GetEntityGroup("Props")->InstanceCount(), 1);
    // Taken as a baseline because the frame that showed the entity may already have updated it.
    const int updatesWhenHidden = logic.updates;
    Pump();
    EXPECT_EQ(logic.updates, updatesWhenHidden) << "hidden entities are not ticked";
    EXPECT_EQ(hidden, std::vector<int>{1});

    entities.ShowEntity<ProbeLogic>(2, Asset("Crate"), "Props", 0);
    entities.Update(0.1f, 0.1f); // same frame as the request
    EXPECT_TRUE(entities.IsLoadingEntity(2)) << "a pooled show completes on a later frame too";
    Pump();
    ASSERT_TRUE(entities.HasEntity(2));
    EXPECT_EQ(&entities.GetEntity(2)->Handle(), &object);
    EXPECT_EQ(&LogicOf(2), &logic);
    EXPECT_TRUE(object.ActiveSelf());
    // One init against two shows: init belongs to building the instance, show to each use of it.
    // The single recycle and hide come from the one HideEntity call.
    EXPECT_EQ(logic.inits, 1);
    EXPECT_EQ(logic.recycles, 1);
    EXPECT_EQ(logic.shows, 2);
    EXPECT_EQ(logic.hides, 1);
    EXPECT_EQ(entities.GetEntityGroup("Props")->InstanceCount(), 0);
    EXPECT_GT(logic.updates, updatesWhenHidden);
}

// Cancelling has to work on both routes to a show: one where the template is still to be loaded
// and built, and one where a pooled instance is already set aside for the request.
TEST(EntityManager, HideWhileLoadingCancelsTheShow) {
    struct Case {
        const char* name;
        bool fromPool;
    };
    for (const Case& c : {Case{"loading asset", false}, Case{"pooled instance", true}}) {
        Rig r;
        if (c.fromPool) {
            r.entities.ShowEntity<ProbeLogic>(10, Asset("Crate"), "Props", 0);
            r.Pump();
            r.entities.HideEntity(10);
        }
        r.entities.ShowEntity<ProbeLogic>(11, Asset("Crate"), "Props", 0);
        r.entities.HideEntity(11);
        // Three frames are more than a show and its event need, so a show that slipped through
        // would be seen.
        r.Pump(3);
        // The pool case also records the show of id 10, so the search is for id 11 and not for an
        // empty list.
        const bool shown11 = std::any_of(r.shown.begin(), r.shown.end(), [](const auto& s) { return s.id == 11; });
        EXPECT_FALSE(shown11) << c.name;
        EXPECT_FALSE(r.entities.HasEntity(11)) << c.name;
        EXPECT_FALSE(r.entities.IsLoadingEntity(11)) << c.name;
        // In the pool case the one child is the instance built for id 10; a second would mean the
        // cancelled show had built its own.
        EXPECT_EQ(r.HolderChildCount("Props"), c.fromPool ? 1 : 0) << c.name << ": nothing new was built";
        EXPECT_EQ(r.entities.GetEntityGroup("Props")->InstanceCount(), c.fromPool ? 1 : 0)
            << c.name << ": a reserved instance goes back to the pool";
    }
}

TEST(EntityManager, FailedShowsRaiseFailureNamingTheCause) {
    struct Case {
        const char* name;
        int id;
        std::string asset;
        std::string group;
        std::function<void(Rig&)> before;
        std::string expected;
    };
    // Makes a setup step that shows the id beforehand. With complete set, a frame is pumped so the
    // id is already shown; without it the request is still loading when the second one arrives,
    // which gives the other error text.
    auto showFirst = [](int id, bool complete) {
        return [id, complete](Rig& r) {
            r.entities.ShowEntity<ProbeLogic>(id, Asset("Crate"), "Props", 0);
            if (complete)
                r.Pump();
        };
    };
    // An empty before means no setup. Expected texts are fragments searched for in the message, so
    // each names the cause without fixing the whole wording; "Broken.json:1" asks for the file and
    // the line.
    const Case cases[] = {
        {"missing asset", 1, Asset("Missing"), "Props", {}, "Missing.json"},
        {"malformed template", 2, Asset("Broken"), "Props", {}, "Broken.json:1"},
        {"unknown component", 3, Asset("Alien"), "Props", {}, "unknown component type 'Nope'"},
        {"unknown group", 4, Asset("Crate"), "Nowhere", {}, "'Nowhere'"},
        {"empty asset name", 5, "", "Props", {}, "asset name is empty"},
        {"id already shown", 6, Asset("Crate"), "Props", showFirst(6, true), "entity id 6 is already shown"},
        {"id already loading", 7, Asset("Crate"), "Props", showFirst(7, false), "entity id 7 is already being shown"},
    };
    for (const Case& c : cases) {
        Rig r;
        r.WriteTemplate("Broken", R"({"name": "Broken",)");
        r.WriteTemplate("Alien", R"({"name": "Alien", "components": [{"type": "Nope"}]})");
        if (c.before)
            c.before(r);
        // The error count is shared by the whole process, so the check is on its growth. It is
        // read after the setup step to leave that step out.
        const int errorsBefore = Log::ErrorCount();
        auto note = std::make_shared<Note>();
        r.entities.ShowEntity<ProbeLogic>(c.id, c.asset, c.group, 0, note);
        // One frame for the failure to arise and one for its event to be dispatched.
        r.Pump(2);
        ASSERT_EQ(r.failed.size(), 1u) << c.name;
        const FailedRecord& f = r.failed[0];
        EXPECT_EQ(f.id, c.id) << c.name;
        EXPECT_EQ(f.assetName, c.asset) << c.name;
        EXPECT_EQ(f.groupName, c.group) << c.name;
        EXPECT_EQ(f.userData.get(), note.get()) << c.name;
        EXPECT_NE(f.error.find(c.expected), std::string::npos) << c.name << ": " << f.error;
        EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1) << c.name << ": the failure is logged";
        // Where the id was requested beforehand, that first show must survive the rejected one, so
        // one entity and one instance remain. In the other cases both counts are 0.
        const int earlierShows = c.before ? 1 : 0;
        EXPECT_EQ(r.entities.EntityCount(), earlierShows) << c.name << ": an earlier show of the id is untouched";
        EXPECT_EQ(r.HolderChildCount("Props"), earlierShows) << c.name << ": a failed build leaves nothing behind";
    }
}

TEST_F(EntityManagerTest, AnUpdateHookHidingEntitiesSparesTheirTurnAndTheirIdsFindNothingUntilShownAgain) {
    entities.ShowEntity<ProbeLogic>(1, Asset("Crate"), "Props", 0);
    entities.ShowEntity<HidingLogic>(2, Asset("Crate"), "Props", 0);
    entities.ShowEntity<ProbeLogic>(3, Asset("Crate"), "Props", 0);
    Pump();
    auto& hiding = dynamic_cast<HidingLogic&>(LogicOf(2));
    ProbeLogic& before = LogicOf(1);
    ProbeLogic& after = LogicOf(3);
    hiding.manager = &entities;
    // Entities update in the order they were shown: 1, 2, 3. Entity 2 hides 3 before its turn and
    // then itself, so 1 and 2 gain an update in this frame and 3 doesn't.
    hiding.toHide = {3, 2};
    const int beforeUpdates = before.updates, afterUpdates = after.updates, hidingUpdates = hiding.updates;

    Pump();
    EXPECT_EQ(before.updates, beforeUpdates + 1);
    EXPECT_EQ(hiding.updates, hidingUpdates + 1);
    EXPECT_EQ(after.updates, afterUpdates) << "hidden before its turn came";
    EXPECT_EQ(entities.GetEntity(2), nullptr);
    EXPECT_EQ(entities.GetEntity(3), nullptr);
    EXPECT_EQ(&LogicOf(1), &before);

    // Id 3 is free again after the hide, so it can be requested anew, while id 2 must go on
    // finding nothing.
    entities.ShowEntity<ProbeLogic>(3, Asset("Crate"), "Props", 0);
    Pump();
    ASSERT_NE(entities.GetEntity(3), nullptr) << "the id names the new show";
    EXPECT_TRUE(entities.GetEntity(3)->Logic().Available());
    EXPECT_EQ(entities.GetEntity(2), nullptr);
}

// Separates three things that can be reused on their own: the entity id, the pooled instance and
// the slot index. A handle has to stop resolving when its show ends, whichever of them comes back.
TEST_F(EntityManagerTest, AHandleNamesOneShowAndFindsNothingOnceItEndsEvenWhenInstanceOrSlotServeAnotherShow) {
    entities.ShowEntity<SelfFindingLogic>(1, Asset("Crate"), "Props", 0);
    Pump();
    auto& logic = dynamic_cast<SelfFindingLogic&>(LogicOf(1));
    // Needed before the first HideEntity, since the logic's hide hook looks itself up through this
    // pointer.
    logic.manager = &entities;
    const EntityHandle first = logic.ShownHandle();
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first, entities.GetEntity(1)->ShownHandle());
    EXPECT_EQ(entities.GetEntity(first), entities.GetEntity(1));
    EXPECT_EQ(entities.GetLogic<SelfFindingLogic>(first), &logic);
    EXPECT_EQ(entities.GetLogic<HidingLogic>(first), nullptr) << "a logic of another class";

    entities.HideEntity(1);
    EXPECT_TRUE(logic.foundWhileHiding) << "its own hide hook still finds it";
    EXPECT_EQ(entities.GetEntity(first), nullptr);
    EXPECT_TRUE(logic.ShownHandle().IsNull());

    entities.ShowEntity<SelfFindingLogic>(1, Asset("Crate"), "Props", 0); // the pooled instance, under the same id
    Pump();
    ASSERT_EQ(&LogicOf(1), &logic);
    EXPECT_EQ(entities.GetEntity(first), nullptr) << "a handle of the instance's last show";
    EXPECT_NE(logic.ShownHandle(), first);
    EXPECT_EQ(entities.GetEntity(logic.ShownHandle()), entities.GetEntity(1));

    const EntityHandle second = logic.ShownHandle();
    entities.HideEntity(1);
    // A second template keeps the pooled Crate instance from serving this show, so a new instance
    // is built while the freed slot can still be taken.
    WriteTemplate("Barrel", R"({"name": "Barrel"})");
    entities.ShowEntity<ProbeLogic>(2, Asset("Barrel"), "Props", 0);
    Pump();
    ASSERT_NE(&LogicOf(2), &logic) << "a new instance";
    const EntityHandle other = entities.GetEntity(2)->ShownHandle();
    // Both handles carry the same index, yet one must find nothing and the other the new entity,
    // so a lookup can't go by index alone.
    ASSERT_EQ(other.index, second.index) << "another entity took the freed slot";
    EXPECT_EQ(entities.GetEntity(second), nullptr);
    EXPECT_EQ(entities.GetEntity(other), entities.GetEntity(2));
    EXPECT_EQ(entities.GetEntity(EntityHandle{}), nullptr);
}

TEST_F(EntityManagerTest, GroupsCountTheirShownEntities) {
    // The second call is refused even though its settings differ from those given in Rig.
    EXPECT_FALSE(entities.AddEntityGroup("Props", 1.0f, 1, 1.0f, 1)) << "a group is added once";
    ASSERT_TRUE(entities.AddEntityGroup("Player", 60.0f, 30, 60.0f, 0));
    WriteTemplate("Hero", R"({"name": "Hero"})");
    for (int id : {-1, -2, -3})
        entities.ShowEntity<ProbeLogic>(id, Asset("Crate"), "Props", 0);
    entities.ShowEntity<ProbeLogic>(1, Asset("Hero"), "Player", 0);
    Pump();
    entities.HideEntity(-2);

    EntityGroup& props = *entities.GetEntityGroup("Props");
    EntityGroup& player = *entities.GetEntityGroup("Player");
    // Three props were shown and one hidden, leaving 2 shown and 1 pooled. With the hero, that
    // makes 3 loaded entities in all.
    EXPECT_EQ(props.EntityCount(), 2);
    EXPECT_EQ(player.EntityCount(), 1);
    EXPECT_EQ(props.InstanceCount(), 1);
    EXPECT_EQ(entities.GetEntities(Asset("Crate")).size(), 2u);
    EXPECT_EQ(entities.GetAllLoadedEntities().size(), 3u);
    EXPECT_EQ(player.GetAllEntities(), std::vector<FrameworkEntity*>{entities.GetEntity(1)});
    ASSERT_EQ(entities.GetAllEntityGroups().size(), 2u);
    // Groups are listed in the order they were added: Props from Rig is first and Player second.
    EXPECT_EQ(entities.GetAllEntityGroups()[1], &player);

    entities.HideAllLoadedEntities();
    Pump();
    EXPECT_EQ(props.EntityCount() + player.EntityCount(), 0);
    // Entity -2 from the earlier hide plus the three hidden here.
    EXPECT_EQ(hidden.size(), 4u);
}

TEST_F(EntityManagerTest, AutoReleaseDestroysOverCapacityThenExpiredInstances) {
    // A release pass every 1 s, room for 1 idle instance and expiry after 5 s idle.
    ASSERT_TRUE(entities.AddEntityGroup("Weights", 1.0f, 1, 5.0f, 0));
    entities.ShowEntity<ProbeLogic>(1, Asset("Crate"), "Weights", 0);
    entities.ShowEntity<ProbeLogic>(2, Asset("Crate"), "Weights", 0);
    Pump();
    // Only the address is compared later, to tell which of the two instances survived.
    GameObject& newer = entities.GetEntity(2)->Handle();
    // Both hides happen in the same frame, so the order of these calls is what makes entity 1's
    // instance the older one.
    entities.HideEntity(1);
    entities.HideEntity(2);
    EntityGroup& weights = *entities.GetEntityGroup("Weights");
    ASSERT_EQ(weights.InstanceCount(), 2);

    // 12 frames of 0.1 s are 1.2 s: enough to reach the 1 s interval, too short for the 5 s
    // expiry, so capacity alone decides here.
    Pump(12); // one release: the oldest instance beyond the capacity of 1 goes
    EXPECT_EQ(weights.InstanceCount(), 1);
    EXPECT_EQ(HolderChildCount("Weights"), 1);
    entities.ShowEntity<ProbeLogic>(3, Asset("Crate"), "Weights", 0);
    Pump();
    EXPECT_EQ(&entities.GetEntity(3)->Handle(), &newer) << "the most recently hidden instance was kept";
    entities.HideEntity(3);

    // 60 frames are 6 s: the instance passes 5 s idle and a release pass follows within the next
    // second. It fits the capacity, so expiry is what removes it.
    Pump(60); // idle for more than 5 s, then the next release
    EXPECT_EQ(weights.InstanceCount(), 0);
    EXPECT_EQ(HolderChildCount("Weights"), 0);
}

TEST_F(EntityManagerTest, AttachedChildFollowsItsParentAndHidesWithIt) {
    entities.ShowEntity<ProbeLogic>(1, Asset("Crate"), "Props", 0);
    entities.ShowEntity<ProbeLogic>(2, Asset("Crate"), "Props", 0);
    Pump();
    ProbeLogic& parent = LogicOf(1);
    ProbeLogic& child = LogicOf(2);
    child.CachedTransform().SetPosition({1, 0, 0});

    // The child's id comes first, then the parent's. Attaching keeps the child where it is, 1 unit
    // from the parent, so moving the parent to x = 10 puts the child at 11.
    entities.AttachEntity(2, 1);
    EXPECT_EQ(child.attachedTo, &parent);
    EXPECT_EQ(parent.attachedChildren, std::vector<EntityLogic*>{&child});
    EXPECT_EQ(entities.GetEntity(2)->Parent(), entities.GetEntity(1));
    parent.CachedTransform().SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(child.CachedTransform().Position().x, 11.0f);

    entities.DetachEntity(2);
    EXPECT_EQ(child.attachedTo, nullptr);
    EXPECT_EQ(child.Owner().Parent(), world.Find("Entity Instances/Props"));
    EXPECT_FLOAT_EQ(child.CachedTransform().Position().x, 11.0f) << "detaching keeps the world placement";

    entities.AttachEntity(2, 1);
    // Entity 2 already hangs under 1. The refusal shows in the attach hook never having run on
    // entity 1, which leaves attachedTo null.
    entities.AttachEntity(1, 2); // would make a loop: refused
    EXPECT_EQ(parent.attachedTo, nullptr);
    entities.HideEntity(1);
    EXPECT_FALSE(entities.HasEntity(2)) << "children are hidden with their parent";
    // The hidden child goes back to its group's holder, so it doesn't stay under the pooled
    // parent.
    EXPECT_EQ(child.Owner().Parent(), world.Find("Entity Instances/Props"));
    Pump();
    // The child's event comes before the parent's, so children are hidden first.
    EXPECT_EQ(hidden, (std::vector<int>{2, 1}));
}

TEST_F(EntityManagerTest, LogicComesFromTheTemplateOrReplacesAPooledOneOfAnotherType) {
    // The template below names its component as text, so the type has to be registered before the
    // template is built.
    world.Registry().RegisterType<ProbeLogic>("ProbeLogic", nullptr);
    WriteTemplate("Barrel", R"({"name": "Barrel", "components": [{"type": "ProbeLogic"}]})");
    entities.ShowEntity<ProbeLogic>(1, Asset("Barrel"), "Props", 0);
    Pump();
    std::vector<ProbeLogic*> logics;
    entities.GetEntity(1)->Handle().GetComponentsInChildren(logics);
    ASSERT_EQ(logics.size(), 1u) << "the template's logic is used, not a second one";
    EXPECT_EQ(&entities.GetEntity(1)->Logic(), logics[0]);
    EXPECT_EQ(logics[0]->inits, 1);

    GameObject& object = entities.GetEntity(1)->Handle();
    entities.HideEntity(1);
    // The same asset lets the pooled object be reused, but its ProbeLogic doesn't match the
    // requested class and has to be swapped.
    entities.ShowEntity<OtherLogic>(2, Asset("Barrel"), "Props", 0);
    // The first frame delivers the event of entity 1 and completes the show of entity 2; the
    // second delivers that show's event, making two records.
    Pump(2);
    ASSERT_TRUE(entities.HasEntity(2));
    EXPECT_EQ(&entities.GetEntity(2)->Handle(), &object);
    // typeid on a reference to a polymorphic object gives its actual class, so a logic merely
    // derived from OtherLogic would not pass.
    EXPECT_EQ(std::type_index(typeid(entities.GetEntity(2)->Logic())), std::type_index(typeid(OtherLogic)));
    EXPECT_EQ(object.GetComponent<ProbeLogic>(), nullptr) << "the old logic is removed";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].logicType, std::type_index(typeid(OtherLogic)));
}

} // namespace
} // namespace hh::fw
