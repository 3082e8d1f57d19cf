/*
 * Pins the order in which a world calls the hooks of its behaviours, by comparing a journal of
 * strings with an exact list. Recorders append to one shared vector, so entries from several
 * objects interleave in the order the calls were made. A test builds a world, attaches recorders,
 * ticks or toggles something, then compares; vector equality catches missing, extra and swapped
 * calls alike. Clearing the journal between phases limits a comparison to the calls made since.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {
namespace {

/// Writes "<name>.<hook>" for every hook into a shared journal.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : m_Journal(&journal), m_Name(std::move(name)) {}
    // Runs after the "Update" entry is written, so hooks it triggers are journalled behind that
    // entry. It may stay empty; Update checks first, because calling an empty std::function
    // throws.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { m_Journal->push_back(m_Name + "." + hook); }
    std::vector<std::string>* m_Journal;
    std::string m_Name;
};

TEST(BehaviourLifecycle, HooksRunInEngineOrderAcrossAFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    World world;
    world.CreateObject("a").AddComponent<Recorder>(journal, "a");
    // Both hooks have run by the time AddComponent returns; Start waits for the first tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    world.Tick(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(BehaviourLifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    World world;
    auto& spawner = world.CreateObject("spawner").AddComponent<Recorder>(journal, "s");
    bool spawned = false;
    spawner.onUpdate = [&](Recorder& self) {
        // The callback runs again in the second tick, where another child would add further "c"
        // entries to the expected list.
        if (spawned)
            return;
        spawned = true;
        self.GetWorld().CreateObject("child").AddComponent<Recorder>(journal, "c");
    };
    journal.clear();
    world.Tick(0.01f); // below one fixed step: no FixedUpdate
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Start", "s.Update", "c.Awake", "c.OnEnable", "s.LateUpdate"}));
    journal.clear();
    // The two ticks of 0.01 s add up to one fixed step of 0.02 s, so FixedUpdate appears here for
    // both objects, after the child's Start.
    world.Tick(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "s.FixedUpdate", "c.FixedUpdate", "s.Update", "c.Update",
                                                 "s.LateUpdate", "c.LateUpdate"}));
}

TEST(BehaviourLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    World world;
    GameObject& victim = world.CreateObject("victim");
    victim.AddComponent<Recorder>(journal, "v");
    auto& killer = world.CreateObject("killer").AddComponent<Recorder>(journal, "k");
    // Uses up both Start calls, so the list below holds none. A zero delta also keeps FixedUpdate
    // out of it.
    world.Tick(0.0f);
    // The victim was created first and updates first, so the request arrives after v.Update and
    // before the late updates.
    killer.onUpdate = [&](Recorder&) { world.Destroy(victim); };
    journal.clear();
    world.Tick(0.0f);
    // The victim still gets this frame's late update, then leaves.
    EXPECT_EQ(journal, (std::vector<std::string>{"v.Update", "k.Update", "v.LateUpdate", "k.LateUpdate",
                                                 "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(world.Find("victim"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(BehaviourLifecycle, InactiveParentDefersAwakeUntilActivation) {
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Only the parent is switched, yet the child's component wakes: what counts is being active
    // through the whole hierarchy.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    journal.clear();
    world.Tick(0.0f);
    EXPECT_TRUE(journal.empty()) << "an inactive object gets no updates";
}

TEST(BehaviourLifecycle, DisabledBehaviourStartsWhenFirstEnabled) {
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    World world;
    auto& b = world.CreateObject("o").AddComponent<Recorder>(journal, "b");
    // The recorder was already awake and enabled, so this adds OnDisable at once, and the tick
    // that follows must not use up its Start.
    b.SetEnabled(false);
    world.Tick(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.OnDisable"}));
    journal.clear();
    // Awake is not repeated; OnEnable comes from this call and the pending Start from the next
    // tick.
    b.SetEnabled(true);
    world.Tick(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
}

} // namespace
} // namespace hh
