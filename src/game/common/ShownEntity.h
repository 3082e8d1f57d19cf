#pragma once
#include "framework/entity/EntityHandle.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

/// The logic of the shown entity the handle names, when it is a T; null once that show ended (even when its instance
/// or its slot serves another show since), for a logic of another class, or without the game's entity manager.
template <class T>
T* FindShown(fw::EntityHandle handle) {
    const fw::EntityManager* entities = GameEntry::Entity();
    return entities ? entities->GetLogic<T>(handle) : nullptr;
}

} // namespace hh::game
