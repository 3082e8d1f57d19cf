/*
 * Hooks a game mode up to the show-entity events for one level and unhooks it again.
 */
#include "game/flow/GameBase.h"

#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "game/common/GameEntry.h"

namespace hh::game {

void GameBase::Initialize() {
    // Dropped first, so an Initialize without a Shutdown before it does not leave two handlers per
    // event.
    m_Subscriptions.UnsubscribeAll();
    if (fw::EventPool* events = GameEntry::Event()) {
        // The handler makes a virtual call, so a subclass's override gets the event.
        m_Subscriptions.Subscribe<fw::ShowEntitySuccessEventArgs>(
            *events, [this](fw::Object* sender, const auto& e) { OnShowEntitySuccess(sender, e); });
        m_Subscriptions.Subscribe<fw::ShowEntityFailureEventArgs>(
            *events, [this](fw::Object* sender, const auto& e) { OnShowEntityFailure(sender, e); });
    }
    m_GameOver = false;
    m_GoNextLevel = false;
}

void GameBase::Shutdown() { m_Subscriptions.UnsubscribeAll(); }

} // namespace hh::game
