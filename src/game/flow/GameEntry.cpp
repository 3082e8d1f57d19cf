/*
 * Defines the single static set of component pointers, null until Install.
 */
#include "game/flow/GameEntry.h"

namespace hh::game {

GameEntry::Components GameEntry::s_Components;

} // namespace hh::game
