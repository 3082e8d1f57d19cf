#pragma once
#include <memory>

#include "game/common/Entity.h"

namespace hh::game {

/// An entity that belongs to another one (its record's OwnerId) and follows it: shown, it attaches itself to its
/// owner through the entity manager.
class DefaultEntity : public Entity {
public:
    /// The record of the current show as a DefaultEntityData, or null.
    const std::shared_ptr<game::DefaultEntityData>& DefaultEntityData() const { return m_DefaultEntityData; }

protected:
    void OnShow(const fw::UserData& userData) override;

private:
    std::shared_ptr<game::DefaultEntityData> m_DefaultEntityData;
};

} // namespace hh::game
