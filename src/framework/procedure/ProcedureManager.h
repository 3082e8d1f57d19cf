#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/procedure/OwnerVariables.h"
#include "framework/procedure/Procedure.h"

namespace hh::fw {

/// The procedure state machine: owns every procedure, runs the current one each frame and holds the owner
/// variables the procedures share. Changing state leaves the old procedure and enters the new one immediately,
/// also from inside OnEnter or OnUpdate.
class ProcedureManager {
public:
    /// Takes the procedures (one of each type) and runs their OnInit; `entrance` is entered by Start().
    ProcedureManager(std::vector<std::unique_ptr<Procedure>> procedures, std::type_index entrance);
    /// Leaves the current procedure (isShutdown true) and destroys them all.
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    /// Enters the entrance procedure; once, before the first Update.
    void Start();
    bool IsRunning() const { return m_Current != nullptr; }
    void Update(float elapsed, float realElapsed);

    template <class T>
    void ChangeState() {
        ChangeState(std::type_index(typeid(T)));
    }
    void ChangeState(std::type_index type);

    /// Null before Start().
    Procedure* CurrentProcedure() const { return m_Current; }
    /// "" before Start().
    std::string_view CurrentProcedureName() const;
    /// Seconds of (scaled) frame time spent in the current procedure.
    float CurrentProcedureTime() const { return m_CurrentTime; }

    template <class T>
    T* GetProcedure() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    template <class T>
    bool HasProcedure() const {
        return Find(std::type_index(typeid(T))) != nullptr;
    }

    template <OwnerVariableType T>
    void SetData(std::string_view name, T value) {
        m_Variables.Set<T>(name, std::move(value));
    }
    /// Nothing when the variable is not set; reading it as another type than stored is a bug.
    template <OwnerVariableType T>
    std::optional<T> GetData(std::string_view name) const {
        return m_Variables.Get<T>(name);
    }
    bool HasData(std::string_view name) const { return m_Variables.Has(name); }
    bool RemoveData(std::string_view name) { return m_Variables.Remove(name); }

private:
    Procedure* Find(std::type_index type) const;

    std::vector<std::unique_ptr<Procedure>> m_Procedures;
    std::type_index m_Entrance;
    Procedure* m_Current = nullptr;
    float m_CurrentTime = 0.0f;
    bool m_Leaving = false;
    OwnerVariables m_Variables;
};

template <class T>
void Procedure::ChangeState(ProcedureManager& owner) {
    owner.ChangeState<T>();
}

} // namespace hh::fw
