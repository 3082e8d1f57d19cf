#pragma once
#include <memory>
#include <vector>

#include "engine/core/CallbackSlot.h"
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
    /// Takes away every callback kept with WhileShown.
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    /// Keeps a callback this entity installed elsewhere (a form's slot, say) until the entity is hidden, so nothing
    /// outside calls into a hidden or pooled entity.
    void WhileShown(SlotConnection connection) { m_ShowConnections.push_back(std::move(connection)); }

    std::shared_ptr<EntityData> m_EntityData;

private:
    std::vector<SlotConnection> m_ShowConnections;
};

} // namespace hh::game
