#pragma once
#include <memory>

#include "framework/entity/EntityLogic.h"
#include "game/common/EntityData.h"

namespace hh::game {

/// Base of the game's entity logics. Each show hands it a record (an EntityData) that places the entity and that
/// it keeps until the next show; the entity's object is named "[Entity <id>]".
class Entity : public fw::EntityLogic {
public:
    /// The framework entity's id.
    int Id() const;
    /// The record of the current show, or null when it was shown without one.
    const std::shared_ptr<EntityData>& GetEntityData() const { return m_EntityData; }

protected:
    /// Takes the record (when the user data is one), names the object and places it: local position and rotation
    /// from the record, unit scale. Without a record the entity stays where it is.
    void OnShow(const fw::UserData& userData) override;

    std::shared_ptr<EntityData> m_EntityData;
};

} // namespace hh::game
