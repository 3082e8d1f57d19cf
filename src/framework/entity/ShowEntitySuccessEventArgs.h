#pragma once
#include <typeindex>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "framework/GameEventArgs.h"

namespace hh::fw {

class FrameworkEntity;

/// An entity was shown: its logic ran OnShow. Carries the user data given to ShowEntity.
class ShowEntitySuccessEventArgs : public EventArgsOf<ShowEntitySuccessEventArgs> {
public:
    void Fill(fw::FrameworkEntity& entity, std::type_index logicType, float duration, fw::UserData userData) {
        m_Entity = &entity;
        m_LogicType = logicType;
        m_Duration = duration;
        m_UserData = std::move(userData);
    }

    fw::FrameworkEntity& Entity() const {
        HH_ASSERT(m_Entity != nullptr, "an empty show-entity success record");
        return *m_Entity;
    }
    /// The logic class the entity was shown with.
    std::type_index LogicType() const { return m_LogicType; }
    /// Seconds the asset took to load (0 for a pooled instance).
    float Duration() const { return m_Duration; }
    const fw::UserData& UserData() const { return m_UserData; }

    void Clear() override {
        m_Entity = nullptr;
        m_LogicType = typeid(void);
        m_Duration = 0.0f;
        m_UserData.reset();
    }

private:
    fw::FrameworkEntity* m_Entity = nullptr;
    std::type_index m_LogicType = typeid(void);
    float m_Duration = 0.0f;
    fw::UserData m_UserData;
};

} // namespace hh::fw
