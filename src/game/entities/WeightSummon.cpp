/*
 * Keeps the summon record it is shown with; other user data leaves null.
 */
#include "game/entities/WeightSummon.h"

namespace hh::game {

void WeightSummon::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_WeightSummonData = std::dynamic_pointer_cast<game::WeightSummonData>(userData);
}

} // namespace hh::game
