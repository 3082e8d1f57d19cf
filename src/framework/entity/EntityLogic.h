#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "framework/Object.h"
#include "framework/entity/EntityHandle.h"

namespace hh {
class Transform;
}

namespace hh::fw {

class FrameworkEntity;
class EntityGroup;
class EntityManager;

/// Base of an entity's behaviour. The entity manager calls the hooks as it shows, hides, attaches and ticks the
/// entity; an override runs the base hook first. The logic lives on the entity's instance object and is pooled
/// with it: OnInit runs once per instance, OnRecycle each time a hidden instance is shown again.
class EntityLogic : public Behaviour {
public:
    /// The framework entity this logic belongs to; set before OnInit.
    fw::FrameworkEntity& Entity() const;
    /// Names the entity's current show (see EntityHandle); the null handle while it is hidden.
    EntityHandle ShownHandle() const;
    /// True between show and hide.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }
    /// Activates or deactivates the instance object; refused (with a warning) while the entity is not available.
    void SetVisible(bool visible);
    Transform& CachedTransform() const { return GetTransform(); }
    /// The instance object's name.
    const std::string& Name() const;
    void SetName(std::string name);

protected:
    /// First show of this instance with this logic.
    virtual void OnInit(const UserData& /*userData*/) {}
    /// A hidden instance is about to be shown again (OnShow follows).
    virtual void OnRecycle() {}
    /// Makes the entity available and visible.
    virtual void OnShow(const UserData& userData);
    /// Hides the entity and makes it unavailable; isShutdown when the manager goes away.
    virtual void OnHide(bool isShutdown, const UserData& userData);
    /// A child entity was attached to this one at parentTransform.
    virtual void OnAttached(EntityLogic& /*childEntity*/, Transform& /*parentTransform*/,
                            const UserData& /*userData*/) {}
    virtual void OnDetached(EntityLogic& /*childEntity*/, const UserData& /*userData*/) {}
    /// Re-parents the instance object under parentTransform, keeping its world placement.
    virtual void OnAttachTo(EntityLogic& parentEntity, Transform& parentTransform, const UserData& userData);
    /// Puts the instance object back under its group's holder, keeping its world placement.
    virtual void OnDetachFrom(EntityLogic& parentEntity, const UserData& userData);
    /// Every manager update while shown, whether or not the object is active.
    virtual void OnUpdate(float /*elapsed*/, float /*realElapsed*/) {}

private:
    friend class EntityGroup;
    friend class EntityManager;

    fw::FrameworkEntity* m_Entity = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
};

} // namespace hh::fw
