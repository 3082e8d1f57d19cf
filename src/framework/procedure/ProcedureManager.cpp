/*
 * Runs one procedure at a time out of a fixed list, identifying each by its dynamic type. The
 * constructor checks the list and initialises it, Start enters the entrance, and Update drives
 * whichever procedure is current. A flag raised around OnLeave bars a nested state change while
 * the old procedure is still being left.
 */
#include "framework/procedure/ProcedureManager.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace hh::fw {

ProcedureManager::ProcedureManager(std::vector<std::unique_ptr<Procedure>> procedures, std::type_index entrance)
    : m_Procedures(std::move(procedures)), m_Entrance(entrance) {
    for (size_t i = 0; i < m_Procedures.size(); ++i) {
        HH_ASSERT(m_Procedures[i], "a procedure list holds a null procedure");
        const Procedure& procedure = *m_Procedures[i];
        for (size_t j = 0; j < i; ++j) {
            const Procedure& earlier = *m_Procedures[j];
            // Lookups go by type, so a second procedure of the same type could not be reached.
            HH_ASSERT(typeid(procedure) != typeid(earlier), "two procedures of the same type");
        }
    }
    HH_ASSERT(Find(m_Entrance), "the entrance procedure is not in the procedure list");
    // Runs after the whole list is checked, so OnInit can already look up the other procedures,
    // though later ones are not initialised yet.
    for (auto& procedure : m_Procedures)
        procedure->OnInit(*this);
}

ProcedureManager::~ProcedureManager() {
    if (m_Current) {
        Procedure* leaving = m_Current;
        m_Leaving = true;
        leaving->OnLeave(*this, true);
        m_Leaving = false;
        // Cleared before the OnDestroy calls, so IsRunning is false during them.
        m_Current = nullptr;
    }
    for (auto& procedure : m_Procedures)
        procedure->OnDestroy(*this);
}

void ProcedureManager::Start() {
    HH_ASSERT(!m_Current, "the procedure machine was started twice");
    m_Current = Find(m_Entrance);
    m_CurrentTime = 0.0f;
    m_Current->OnEnter(*this);
}

void ProcedureManager::Update(float elapsed, float realElapsed) {
    HH_ASSERT(m_Current, "the procedure machine is updated before Start()");
    // Added before OnUpdate, so the procedure sees a time that includes this frame.
    m_CurrentTime += elapsed;
    m_Current->OnUpdate(*this, elapsed, realElapsed);
}

void ProcedureManager::ChangeState(std::type_index type) {
    HH_ASSERT(m_Current, "a state change before the procedure machine started");
    HH_ASSERT(!m_Leaving, "a state change from inside OnLeave");
    Procedure* next = Find(type);
    HH_ASSERT(next, "a state change to a procedure type that is not in the machine");
    m_Leaving = true;
    m_Current->OnLeave(*this, false);
    m_Leaving = false;
    // Switched and reset before OnEnter, which may itself call ChangeState; the new procedure must
    // be current by then.
    m_Current = next;
    m_CurrentTime = 0.0f;
    m_Current->OnEnter(*this);
}

std::string_view ProcedureManager::CurrentProcedureName() const { return m_Current ? m_Current->Name() : ""; }

Procedure* ProcedureManager::Find(std::type_index type) const {
    auto it = std::find_if(m_Procedures.begin(), m_Procedures.end(),
                           [&](const auto& procedure) {
                               const Procedure& p = *procedure;
                               // Matches the exact dynamic type: asking for a base class does not
                               // find a derived procedure. This also makes the static_cast in
                               // GetProcedure valid.
                               return std::type_index(typeid(p)) == type;
                           });
    return it == m_Procedures.end() ? nullptr : it->get();
}

} // namespace hh::fw
