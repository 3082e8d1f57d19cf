#pragma once
#include <cstddef>

#include <gtest/gtest.h>

#include "framework/entity/EntityManager.h"
#include "framework/entity/FrameworkEntity.h"
#include "game/common/GameEntry.h"
#include "game/data/PartnerData.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/Partner.h"
#include "game/flow/BootedGame.h"

namespace hh::game::test {

/// The partner of that index in the level being played, or null while it is not shown.
inline Partner* PartnerOf(const DefaultGame& game, size_t index) {
    const fw::EntityManager* entities = GameEntry::Entity();
    if (!entities || index >= game.PartnerDatas().size())
        return nullptr;
    const fw::FrameworkEntity* entity = entities->GetEntity(game.PartnerDatas()[index]->Id());
    return entity ? dynamic_cast<Partner*>(&entity->Logic()) : nullptr;
}

/// Both partners are shown and the game mode has wired them to this level's battery.
inline bool PartnersWired(BootedGame& booted) {
    const DefaultGame* game = PlayingGame(booted.Root());
    if (!game || game->PartnerDatas().size() != 2 || !game->BatteryData())
        return false;
    for (size_t i = 0; i < 2; ++i)
        if (const Partner* partner = PartnerOf(*game, i); !partner || partner->BatteryData() != game->BatteryData())
            return false;
    return true;
}

/// The game booted on an empty save and played until both partners stand wired on the first level.
class BootedPartners : public ::testing::Test {
protected:
    void Boot() {
        m_Root = &m_Booted.Start();
        ASSERT_TRUE(m_Booted.TickUntil([&] { return PartnersWired(m_Booted); }, 300))
            << m_Root->Procedure().CurrentProcedureName();
        m_Game = test::PlayingGame(m_Booted.Root());
        m_Map = m_Game->Level()->Map();
    }
    Partner& PartnerAt(size_t index) const { return *PartnerOf(*m_Game, index); }

    BootedGame m_Booted;
    fw::FrameworkRoot* m_Root = nullptr;
    DefaultGame* m_Game = nullptr;
    Map* m_Map = nullptr;
};

} // namespace hh::game::test
