#pragma once
#include "framework/procedure/Procedure.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

/// Base of the game's procedures. They reach the framework's modules through GameEntry and change state through
/// the machine handed to every hook.
class ProcedureBase : public fw::Procedure {};

/// Names of the procedure-owner variables the game's procedures share.
namespace ProcedureData {
/// int32: scene-table row id of the scene ProcedureChangeScene loads.
inline constexpr std::string_view NextSceneId = "NextSceneId";
/// uint8: the GameMode ProcedureMain runs.
inline constexpr std::string_view GameMode = "GameMode";
} // namespace ProcedureData

} // namespace hh::game
