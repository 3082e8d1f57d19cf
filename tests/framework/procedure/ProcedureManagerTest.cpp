/*
 * Checks the order of procedure hooks, the time counter and the typed variables of the procedure
 * state machine. Three procedures write their hooks to a shared log and change state from inside
 * them: First moves on from its update, Second from its enter, and Third returns to First once a
 * variable is set. A test builds the machine, starts it, updates it and compares the log. The log
 * must outlive the machine, because destroying the machine writes to it as well.
 */
#include "framework/procedure/ProcedureManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hh::fw {
namespace {

using Log = std::vector<std::string>;

/// Records every hook as "<name>.<hook>" so a test can compare the whole order.
class RecordingProcedure : public Procedure {
public:
    explicit RecordingProcedure(Log& log) : m_Log(log) {}

    void OnInit(ProcedureManager&) override { Note("init"); }
    // Records the hook before calling Entered, which may change state at once. In the other order,
    // the leave of this procedure would be logged before its own enter.
    void OnEnter(ProcedureManager& owner) override {
        ++m_Entries;
        Note("enter");
        Entered(owner);
    }
    void OnUpdate(ProcedureManager& owner, float, float) override {
        Note("update");
        Updated(owner);
    }
    void OnLeave(ProcedureManager&, bool isShutdown) override { Note(isShutdown ? "leave(shutdown)" : "leave"); }
    void OnDestroy(ProcedureManager&) override { Note("destroy"); }

    int Entries() const { return m_Entries; }

protected:
    // Derived procedures override these two instead of the hooks themselves, so the recording
    // cannot be skipped.
    virtual void Entered(ProcedureManager&) {}
    virtual void Updated(ProcedureManager&) {}

private:
    void Note(const char* hook) { m_Log.push_back(std::string(Name()) + "." + hook); }

    // A reference to the test's log, so the log is declared before the machine in each test and
    // destroyed after it.
    Log& m_Log;
    int m_Entries = 0;
};

class Second;

/// Moves on from its update, like a launch procedure on its first frame.
class First final : public RecordingProcedure {
public:
    using RecordingProcedure::RecordingProcedure;
    std::string_view Name() const override { return "First"; }

protected:
    void Updated(ProcedureManager& owner) override { ChangeState<Second>(owner); }
};

class Third;

/// Moves on from its enter, so two changes happen inside one update.
class Second final : public RecordingProcedure {
public:
    using RecordingProcedure::RecordingProcedure;
    std::string_view Name() const override { return "Second"; }

protected:
    void Entered(ProcedureManager& owner) override { ChangeState<Third>(owner); }
};

/// Goes back to First when the owner variable "Back" is set.
class Third final : public RecordingProcedure {
public:
    using RecordingProcedure::RecordingProcedure;
    std::string_view Name() const override { return "Third"; }

protected:
    void Updated(ProcedureManager& owner) override {
        // An unset variable yields an empty optional and counts as false, so Third stays current
        // until a test sets "Back".
        if (owner.GetData<bool>("Back").value_or(false))
            ChangeState<First>(owner);
    }
};

// The order of the list is the order of the init and destroy hooks, and the type passed last names
// the procedure that Start enters.
std::unique_ptr<ProcedureManager> MakeMachine(Log& log) {
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::make_unique<First>(log));
    procedures.push_back(std::make_unique<Second>(log));
    procedures.push_back(std::make_unique<Third>(log));
    return std::make_unique<ProcedureManager>(std::move(procedures), typeid(First));
}

TEST(ProcedureManager, ChangesStateFromUpdateAndEnterLeavingBeforeEntering) {
    Log log;
    auto machine = MakeMachine(log);
    EXPECT_EQ(log, (Log{"First.init", "Second.init", "Third.init"}));
    EXPECT_EQ(machine->CurrentProcedureName(), "");

    log.clear();
    machine->Start();
    EXPECT_EQ(log, (Log{"First.enter"}));

    log.clear();
    machine->Update(0.1f, 0.1f);
    // One update runs both changes to the end, since Second asks for Third while being entered.
    // Third is entered but not updated until the next call.
    EXPECT_EQ(log, (Log{"First.update", "First.leave", "Second.enter", "Second.leave", "Third.enter"}));
    EXPECT_EQ(machine->CurrentProcedureName(), "Third");
    EXPECT_EQ(machine->CurrentProcedure(), machine->GetProcedure<Third>());

    log.clear();
    machine.reset();
    // Only the current procedure gets a leave, marked as shutdown; then all three are destroyed in
    // list order, including those that are not current.
    EXPECT_EQ(log, (Log{"Third.leave(shutdown)", "First.destroy", "Second.destroy", "Third.destroy"}));
}

TEST(ProcedureManager, ProceduresLiveAcrossChangesAndTimeRestartsOnEachEntry) {
    Log log;
    auto machine = MakeMachine(log);
    machine->Start();
    machine->Update(0.25f, 1.0f); // First → Second → Third
    // The 0.25 s of this update are not carried over to Third, whose time starts at 0 on entry.
    EXPECT_FLOAT_EQ(machine->CurrentProcedureTime(), 0.0f);
    machine->Update(0.5f, 1.0f);
    machine->Update(0.25f, 1.0f);
    // The sum 0.5 + 0.25 comes from the first argument; counting the second would give 2.
    EXPECT_FLOAT_EQ(machine->CurrentProcedureTime(), 0.75f) << "scaled frame time accumulates while current";

    machine->SetData<bool>("Back", true);
    machine->Update(0.5f, 1.0f); // Third → First
    EXPECT_EQ(machine->CurrentProcedureName(), "First");
    EXPECT_FLOAT_EQ(machine->CurrentProcedureTime(), 0.0f);
    // Start made the first entry and the return from Third the second, while init still appears
    // once in the log.
    EXPECT_EQ(machine->GetProcedure<First>()->Entries(), 2) << "the same object is entered again";
    EXPECT_EQ(std::count(log.begin(), log.end(), "First.init"), 1);
}

TEST(ProcedureManager, OwnerVariablesKeepTheirTypes) {
    Log log;
    auto machine = MakeMachine(log);
    machine->SetData<int32_t>("NextSceneId", -7);
    machine->SetData<uint8_t>("GameMode", 200);
    machine->SetData<bool>("Flag", true);
    machine->SetData<float>("Speed", 1.5f);
    machine->SetData<std::string>("Name", "Main");
    // Needs more than 32 bits, so a value narrowed on the way would not compare equal. The int64_t
    // operand matters too, as shifting a plain int by 40 is undefined.
    machine->SetData<int64_t>("Power", int64_t{1} << 40);

    EXPECT_EQ(machine->GetData<int32_t>("NextSceneId"), -7);
    EXPECT_EQ(machine->GetData<uint8_t>("GameMode"), 200);
    EXPECT_EQ(machine->GetData<bool>("Flag"), true);
    EXPECT_EQ(machine->GetData<float>("Speed"), 1.5f);
    EXPECT_EQ(machine->GetData<std::string>("Name"), "Main");
    EXPECT_EQ(machine->GetData<int64_t>("Power"), int64_t{1} << 40);

    EXPECT_FALSE(machine->GetData<int32_t>("Missing").has_value());
    EXPECT_FALSE(machine->HasData("Missing"));

    machine->SetData<int32_t>("NextSceneId", 3); // overwrite keeps one variable
    EXPECT_EQ(machine->GetData<int32_t>("NextSceneId"), 3);
    machine->SetData<std::string>("GameMode", "retyped"); // a name may take another type when set again
    EXPECT_EQ(machine->GetData<std::string>("GameMode"), "retyped");

    EXPECT_TRUE(machine->RemoveData("Flag"));
    EXPECT_FALSE(machine->HasData("Flag"));
    EXPECT_FALSE(machine->RemoveData("Flag"));
}

// A missing name gives an empty optional, but a name read as the wrong type ends the process, even
// from int32_t to the wider int64_t. The suite name ends in DeathTest so that GoogleTest runs it
// before the other suites.
TEST(ProcedureManagerDeathTest, ReadingAVariableAsAnotherTypeIsABug) {
    Log log;
    auto machine = MakeMachine(log);
    machine->SetData<int32_t>("NextSceneId", 1);
    EXPECT_DEATH((void)machine->GetData<int64_t>("NextSceneId"), "different type");
}

} // namespace
} // namespace hh::fw
