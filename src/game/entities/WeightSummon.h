#pragma once
#include <memory>

#include "game/data/WeightSummonData.h"
#include "game/common/Entity.h"

namespace hh::game {

/// The entity of a weight summon record; the game shows none yet.
class WeightSummon : public Entity {
public:
    /// The record it was shown with, or null.
    const std::shared_ptr<game::WeightSummonData>& WeightSummonData() const { return m_WeightSummonData; }

protected:
    void OnShow(const fw::UserData& userData) override;

private:
    std::shared_ptr<game::WeightSummonData> m_WeightSummonData;
};

} // namespace hh::game
