#pragma once
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "framework/Object.h"
#include "framework/entity/EntityHandle.h"

namespace hh {
class GameObject;
}

namespace hh::fw {

class EntityGroup;
class EntityLogic;
class EntityManager;

/// A shown entity: its id, asset, group, instance object and logic. The record belongs to the instance and is
/// pooled with it, so a hidden instance shown again keeps its record under a new id.
class FrameworkEntity : public Object {
public:
    int Id() const { return m_Id; }
    /// Names this show of the entity (see EntityHandle); the null handle while it is hidden.
    EntityHandle ShownHandle() const { return m_ShownHandle; }
    const std::string& EntityAssetName() const { return m_AssetName; }
    EntityGroup& Group() const { return *m_Group; }
    /// The instance object.
    GameObject& Handle() const { return *m_Handle; }
    EntityLogic& Logic() const {
        HH_ASSERT(m_Logic != nullptr, "entity without a logic");
        return *m_Logic;
    }
    /// The entity this one is attached to, or null.
    FrameworkEntity* Parent() const { return m_Parent; }
    const std::vector<FrameworkEntity*>& Children() const { return m_Children; }

private:
    friend class EntityGroup;
    friend class EntityManager;

    FrameworkEntity(EntityGroup& group, GameObject& handle) : m_Group(&group), m_Handle(&handle) {}

    int m_Id = 0;
    EntityHandle m_ShownHandle;
    std::string m_AssetName;
    EntityGroup* m_Group;
    GameObject* m_Handle;
    EntityLogic* m_Logic = nullptr;
    FrameworkEntity* m_Parent = nullptr;
    std::vector<FrameworkEntity*> m_Children;
};

} // namespace hh::fw
