#include "game/flow/DefaultGame.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/FollowCamera.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "game/data/LevelData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/flow/EntityExtension.h"
#include "game/common/GameEntry.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

FollowCamera* FindFollowCamera(const World& world, std::string_view name) {
    for (GameObject* object : world.FindAll(name))
        if (FollowCamera* camera = object->GetComponent<FollowCamera>(); camera && !object->IsDestroyed())
            return camera;
    return nullptr;
}

} // namespace

void DefaultGame::Initialize() {
    GameBase::Initialize();
    if (fw::EventPool* events = GameEntry::Event()) {
        m_Subscriptions.Subscribe<fw::OpenUIFormSuccessEventArgs>(
            *events, [this](fw::Object* sender, const auto& e) { OnShowUIFormSuccess(sender, e); });
        m_Subscriptions.Subscribe<fw::OpenUIFormFailureEventArgs>(
            *events, [this](fw::Object* sender, const auto& e) { OnShowUIFormFailure(sender, e); });
    }
    m_UIMainForm = nullptr;
    m_LevelData.reset();
    const World* world = GameEntry::GetWorld();
    m_PlayerFollowCamera = world ? FindFollowCamera(*world, "PlayerFollowCamera") : nullptr;
    if (m_PlayerFollowCamera)
        m_PlayerFollowCamera->Lens().FieldOfView = FollowCameraFieldOfView;
}

void DefaultGame::Shutdown() {
    GameBase::Shutdown();
    m_UIMainForm = nullptr;
    m_LevelData.reset();
    m_PlayerFollowCamera = nullptr;
}

void DefaultGame::OnShowUIFormSuccess(fw::Object*, const fw::OpenUIFormSuccessEventArgs& e) {
    fw::UIFormLogic& logic = e.UIForm().Logic();
    if (typeid(logic) != typeid(UIMainForm))
        return;
    m_UIMainForm = static_cast<UIMainForm*>(&logic);
    const UserGameDataComponent* userGameData = GameEntry::UserGameData();
    const int32_t level = userGameData ? userGameData->GetLevel() : 0;
    m_LevelData = std::make_shared<game::LevelData>(EntityExtension::GenerateSerialId(), LevelTypeId, level);
    m_UIMainForm->SetCurrentLevel(level);
}

void DefaultGame::EnterNextLevel() {
    if (!m_LevelData)
        return;
    if (UserGameDataComponent* userGameData = GameEntry::UserGameData())
        userGameData->SaveLevel(m_LevelData->Level() + 1);
    SetGoNextLevel(true);
}

} // namespace hh::game
