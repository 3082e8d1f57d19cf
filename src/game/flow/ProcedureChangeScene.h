#pragma once
#include "framework/EventSubscriptions.h"
#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// Clears the previous level (sounds, entities, scenes, game speed) and loads the scene named by "NextSceneId";
/// moves on to ProcedureMain once its own load has succeeded. A missing scene row or a failed load stops the program
/// (exit code 3) with a message naming the scene.
class ProcedureChangeScene final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureChangeScene"; }

    void OnEnter(fw::ProcedureManager& owner) override;
    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(fw::ProcedureManager& owner, bool isShutdown) override;

private:
    bool m_IsChangeSceneComplete = false;
    fw::EventSubscriptions m_Subscriptions;
};

} // namespace hh::game
