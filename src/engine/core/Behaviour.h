#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hh {

class Clock;
class Collider;
class Random;

/// A component with the engine's lifecycle hooks. The world calls, per behaviour: Awake and OnEnable when it is
/// added to (or its object becomes) active, Start before its first update, then every frame FixedUpdate (per fixed
/// step), Update and LateUpdate; OnDisable/OnDestroy on the way out. Destruction is deferred to the end of the frame.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy: the state in which hooks run.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this behaviour; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    Clock& Time() const;
    Random& Rng() const;

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// The program went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableHookActive = false; ///< OnEnable ran without a matching OnDisable yet.
    bool m_StartQueued = false;
    bool m_Destroyed = false;
    int32_t m_UpdateIndex = -1;  ///< slot in the world's update list
};

} // namespace hh
