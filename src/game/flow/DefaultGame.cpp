/*
 * Builds a level as a chain of asynchronous steps, where the success event of one show starts the
 * next: main form, level, player, then finish zone, spawners, battery and partners. Records are
 * stored in members before the show that needs them, because later handlers read them from there.
 * Update then refreshes hints and label spots, times the level-complete moment and saves the
 * clock. Finishing a level stores its successor and raises a flag for the driver. One object plays
 * all levels, so ForgetLevel drops what belongs to a level, while run totals, the offline payment
 * and the pending level-complete moment stay.
 */
#include "game/flow/DefaultGame.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/FollowCamera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/FrameworkEntity.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/common/TypeIds.h"
#include "game/data/BatteryData.h"
#include "game/data/LevelData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/data/SaturatingMath.h"
#include "game/data/UserGameDataComponent.h"
#include "game/entities/CableComponent.h"
#include "game/entities/FinishZone.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/Partner.h"
#include "game/entities/Region.h"
#include "game/entities/WeightSpawner.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "game/flow/BatteryRewardShows.h"
#include "game/flow/EntityExtension.h"
#include "game/flow/GameFrameworkSetup.h"
#include "game/flow/PartnerShows.h"
#include "game/flow/ProcedureBase.h"
#include "game/ui/UIMainForm.h"
#include "services/core/QuorvelManager.h"

namespace hh::game {
namespace {

// Several objects may share the name, so the search goes on past those that have no FollowCamera
// or are already destroyed. The first live match wins, and null means there was none.
FollowCamera* FindFollowCamera(const World& world, std::string_view name) {
    for (GameObject* object : world.FindAll(name))
        if (FollowCamera* camera = object->GetComponent<FollowCamera>(); camera && !object->IsDestroyed())
            return camera;
    return nullptr;
}

/// Width and depth of the finish line's mesh as it lies in the world, and the trigger's height.
glm::vec3 FinishZoneSize(const Transform& finishLine) {
    // A finish line without a mesh gives a zone of zero width and depth, with the height alone
    // set. Otherwise bounds from (-4, 0, 9) to (4, 1, 11) give 8 by FinishZoneHeight by 2, so the
    // mesh's own height is not used.
    const MeshRenderer* mesh = finishLine.Owner().GetComponent<MeshRenderer>();
    if (!mesh)
        return glm::vec3(0.0f, DefaultGame::FinishZoneHeight, 0.0f);
    const Aabb bounds = mesh->Bounds();
    const glm::vec3 size = bounds.max - bounds.min;
    return glm::vec3(size.x, DefaultGame::FinishZoneHeight, size.z);
}

} // namespace

void DefaultGame::Initialize() {
    // The base class clears GoNextLevel, which EnterNextLevel checks, so without this call a
    // second level could not be finished.
    GameBase::Initialize();
    World* world = GameEntry::GetWorld();
    if (PhysicsWorld* physics = world ? PhysicsWorld::Of(*world) : nullptr)
        GameFrameworkSetup::SetUpCollisionMatrix(*physics);
    // The handlers capture this and join the base class's subscriptions in m_Subscriptions, so the
    // base Shutdown drops them all together.
    if (fw::EventPool* events = GameEntry::Event()) {
        m_Subscriptions.Subscribe<fw::OpenUIFormSuccessEventArgs>(
            *events, [this](fw::Object* sender, const auto& e) { OnShowUIFormSuccess(sender, e); });
        m_Subscriptions.Subscribe<fw::OpenUIFormFailureEventArgs>(
            *events, [this](fw::Object* sender, const auto& e) { OnShowUIFormFailure(sender, e); });
    }
    // The same object is entered again for the next level, so pointers and records of the level
    // before must go before new events fill them.
    ForgetLevel();
    m_PlayerFollowCamera = world ? FindFollowCamera(*world, "PlayerFollowCamera") : nullptr;
    if (m_PlayerFollowCamera)
        m_PlayerFollowCamera->Lens().FieldOfView = FollowCameraFieldOfView;
    if (CableComponent* cable = GameEntry::Cable())
        cable->SetUpCableSolver();
}

void DefaultGame::Shutdown() {
    // This comes first, while the user data and the clock are still reachable, and is forced so
    // that the time since the last periodic save is not lost. Subscriptions go next, so no handler
    // can refill the members that ForgetLevel then clears.
    SaveLastSeen(true);
    GameBase::Shutdown();
    ForgetLevel();
    m_PlayerFollowCamera = nullptr;
}

// The raw pointers are not owned here and are just dropped; the shared records live on while
// another holder keeps them. m_LevelComplete is left alone on purpose: the next level's main form
// still has to show it.
void DefaultGame::ForgetLevel() {
    m_UIMainForm = nullptr;
    m_LevelData.reset();
    m_Level = nullptr;
    m_PlayerData.reset();
    m_FinishZone = nullptr;
    m_Player = nullptr;
    m_BatteryData.reset();
    m_PartnerDatas.clear();
    m_ZoneHints = {};
}

void DefaultGame::OnShowUIFormSuccess(fw::Object*, const fw::OpenUIFormSuccessEventArgs& e) {
    fw::UIFormLogic& logic = e.UIForm().Logic();
    // Other forms raise the same event. The exact type match also makes the static_cast below
    // valid.
    if (typeid(logic) != typeid(UIMainForm))
        return;
    m_UIMainForm = static_cast<UIMainForm*>(&logic);
    const UserGameDataComponent* userGameData = GameEntry::UserGameData();
    const int32_t level = userGameData ? userGameData->GetLevel() : 0;
    // The record is kept as well as passed on, since the partners, the main form and
    // EnterNextLevel read this same object later. Without user data the level number is 0.
    m_LevelData = std::make_shared<game::LevelData>(EntityExtension::GenerateSerialId(), TypeIds::Level, level);
    if (fw::EntityManager* entities = GameEntry::Entity())
        EntityExtension::ShowLevel(*entities, m_LevelData);
    m_UIMainForm->SetCurrentLevel(level);
    // A moment recorded by EnterNextLevel in the level before is shown again on the new form.
    // Clearing it lets UpdateWorldLabelSpots work again, and the countdown starts here, so the
    // first showing has no time limit of its own.
    if (m_LevelComplete) {
        m_UIMainForm->ShowLevelComplete(m_LevelComplete->Level, m_LevelComplete->Strength, m_LevelComplete->NextRequired);
        m_LevelComplete.reset();
        m_LevelCompleteLeft = LevelCompleteSeconds;
    }
}

void DefaultGame::OnShowEntitySuccess(fw::Object*, const fw::ShowEntitySuccessEventArgs& e) {
    fw::EntityLogic& logic = e.Entity().Logic();
    // Exact types only: a subclass of one of these is another kind of entity.
    if (typeid(logic) == typeid(game::Level)) {
        // The pointer must be set before the call, which reads the map through m_Level without a
        // null check.
        m_Level = static_cast<game::Level*>(&logic);
        SetUpEntitiesAfterLoadMap();
    } else if (typeid(logic) == typeid(game::Player)) {
        OnPlayerShown(static_cast<game::Player&>(logic));
    } else if (typeid(logic) == typeid(Partner)) {
        // Partners are shown after the level and the battery record exist, so both are ready here.
        // With no map the partner is left without this setup.
        if (Map* map = m_Level ? m_Level->Map() : nullptr)
            PartnerShows::SetUpPartner(static_cast<Partner&>(logic), *map, m_BatteryData);
    } else if (typeid(logic) == typeid(game::FinishZone)) {
        m_FinishZone = static_cast<game::FinishZone*>(&logic);
        // The counter belongs to the game and not to the zone, so it keeps adding up when the next
        // level brings a new zone.
        m_FinishZone->OnWeightDelivered = [this](Weight&) { ++m_DeliveredWeights; };
    }
}

void DefaultGame::OnShowEntityFailure(fw::Object*, const fw::ShowEntityFailureEventArgs& e) {
    const std::type_index type = e.LogicType();
    // These are the types that end the run when they fail. Others, such as the battery, return
    // here and the level carries on without them.
    if (type != typeid(game::Level) && type != typeid(game::Player) && type != typeid(game::FinishZone) &&
        type != typeid(WeightSpawner) && type != typeid(Partner))
        return;
    GameEntry::Quit(BadDataExitCode, fmt::format("the level cannot be built: {}: {}", e.EntityAssetName(),
                                                 e.ErrorMessage()));
}

void DefaultGame::SetUpEntitiesAfterLoadMap() {
    Map* map = m_Level->Map();
    // Without a map the chain ends here: no player is shown, so none of the later steps run.
    if (!map)
        return;
    // The live progress, never the file: a save that failed during the session must not bring stale values back.
    UserGameDataComponent* userGameData = GameEntry::UserGameData();
    const UserGameData data = userGameData ? userGameData->GetLocalUserGameData() : UserGameData{};
    map->SetUpMaterials(data.Level);
    map->SetUpSpawners(data.Level);

    // The record is filled with position, guide step and level before it is watched and shown,
    // because the show hands this record to the player's logic. With no born point the position
    // keeps its default.
    m_PlayerData = std::make_shared<game::PlayerData>(PlayerEntityId, TypeIds::Player, data.Strength, data.Power);
    if (Transform* born = map->BornPoint())
        m_PlayerData->SetPosition(born->Position());
    m_PlayerData->SetGuideStep(data.GuideStep);
    m_PlayerData->SetLevelData(m_Level->LevelData());
    if (userGameData)
        userGameData->WatchPlayer(m_PlayerData);
    if (fw::EntityManager* entities = GameEntry::Entity())
        EntityExtension::ShowPlayer(*entities, m_PlayerData);
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance())
        publisher->OnGameStarted(data.Level);
}

void DefaultGame::OnPlayerShown(game::Player& player) {
    m_Player = &player;
    // Set for the first player of the run and kept through later levels.
    if (!m_FirstPlayable)
        m_FirstPlayable = std::chrono::steady_clock::now();
    // The player gets a pointer to the game's own tally, so counts go on across levels although
    // each level has a new player record.
    player.Tally = &m_Tally;
    if (m_PlayerFollowCamera) {
        m_PlayerFollowCamera->SetFollow(&player.CachedTransform());
        m_PlayerFollowCamera->SetLookAt(&player.CachedTransform());
        // Snapping comes after both targets are set, so the view starts at the player instead of
        // travelling there from where the camera stood.
        m_PlayerFollowCamera->SnapToTarget();
    }
    Map* map = m_Level ? m_Level->Map() : nullptr;
    if (!map)
        return;
    // With no spawners there is nothing to pull, and the guide target is null.
    player.GuideArrowTargetPull = map->WeightSpawners().empty() ? nullptr : &map->WeightSpawners()[0]->GetTransform();
    // The name is the field's; step TooHeavy has always pointed at the battery zone.
    player.GuideArrowTargetFinishLine = map->BatteryZone();
    player.GuideArrowTargetWorkout = map->WorkoutZonePlayer();
    player.GuideArrowTargetPartner = map->WorkoutZonePartner();
    player.GuideArrowTargetNextLevel = map->NextLevelZone();
    // The area is taken as aligned with the world axes, with its local scale as its full size. A
    // centre of x 2 and a scale of x 4 give a half of 2, so x runs from 0 to 4. The second
    // component of both corners is world z.
    if (const Transform* area = map->PowerUpArea()) {
        const glm::vec3 centre = area->Position();
        const glm::vec3 half = area->LocalScale() * 0.5f;
        player.PowerUpAreaMin = {centre.x - half.x, centre.z - half.z};
        player.PowerUpAreaMax = {centre.x + half.x, centre.z + half.z};
    }
    // Gives null for a missing zone as well as for a zone without a Region, so either one skips
    // that zone's setup below.
    const auto regionOf = [](Transform* zone) { return zone ? zone->Owner().GetComponent<Region>() : nullptr; };
    if (Region* region = regionOf(map->WorkoutZonePlayer()))
        player.SetUpWorkoutRegion(*region);
    if (Region* region = regionOf(map->WorkoutZonePartner()))
        player.SetUpPartnerRegion(*region);
    if (Region* region = regionOf(map->BatteryZone()))
        player.SetUpBatteryRegion(*region);
    if (Region* region = regionOf(map->NextLevelZone()))
        player.SetUpNextLevelRegion(*region);
    player.OnPlayerEnterNextLevel = [this] { EnterNextLevel(); };
    // Comes last, so the player is fully wired before the offline payment at the end of that step
    // changes its Power.
    SetUpEntitiesAfterLoadPlayer();
}

void DefaultGame::SetUpEntitiesAfterLoadPlayer() {
    Map* map = m_Level->Map();
    fw::EntityManager* entities = GameEntry::Entity();
    // The map is reached through m_Level unchecked: the caller has already found a level with a
    // map.
    if (!map || !entities)
        return;
    if (Transform* finishLine = map->FinishZone()) {
        auto finishZone = std::make_shared<FinishZoneData>(EntityExtension::GenerateSerialId(), TypeIds::FinishZone,
                                                           FinishZoneSize(*finishLine));
        finishZone->SetPosition(finishLine->Position());
        EntityExtension::ShowFinishZone(*entities, std::move(finishZone));
    }
    for (WeightSpawnerNormal* spawner : map->WeightSpawners())
        EntityExtension::ShowWeightSpawner(*entities, spawner->WeightSpawnerData());

    UserGameDataComponent* userGameData = GameEntry::UserGameData();
    const UserBatteryGameData battery = userGameData ? userGameData->GetUserBatteryGameData() : UserBatteryGameData{};
    // Stored before the partners are shown, because OnShowEntitySuccess passes m_BatteryData to
    // each partner's setup.
    m_BatteryData = std::make_shared<game::BatteryData>(EntityExtension::GenerateSerialId(), TypeIds::Battery,
                                                        battery.Level, battery.StoredPower);
    if (userGameData)
        userGameData->WatchBattery(m_BatteryData);
    if (Transform* zone = map->BatteryZone())
        m_BatteryData->SetPosition(zone->Position());
    BatteryRewardShows::ShowBattery(*entities, m_BatteryData);

    // The partners' records, from the save; their entities are shown by the partners' own wiring.
    m_PartnerDatas.clear();
    for (int32_t index = 0; index < Constant::UserGameData::PartnerCount; ++index) {
        const UserPartnerGameData saved =
            userGameData ? userGameData->GetUserPartnerGameData(index) : UserPartnerGameData{};
        // The index links everything about a partner: save slot, entity type, map position and
        // place in m_PartnerDatas. Index 2 becomes type FirstPartner + 2, so those type ids must
        // be consecutive.
        auto partner = std::make_shared<PartnerData>(EntityExtension::GenerateSerialId(), TypeIds::FirstPartner + index,
                                                     saved.Strength, saved.IsUnlocked);
        // A map may have fewer positions than there are partners; the rest keep their default
        // place but still get a record, so the list stays complete.
        if (static_cast<size_t>(index) < map->PartnerPositions().size()) {
            const Transform& place = *map->PartnerPositions()[static_cast<size_t>(index)];
            partner->SetPosition(place.Position());
            partner->SetRotation(place.Rotation());
        }
        partner->SetLevelData(m_LevelData);
        if (userGameData)
            userGameData->WatchPartner(index, partner);
        m_PartnerDatas.push_back(std::move(partner));
    }
    PartnerShows::ShowPartners(*entities, m_PartnerDatas);

    if (m_UIMainForm) {
        m_UIMainForm->SetPartners(m_PartnerDatas);
        m_UIMainForm->BatteryData = m_BatteryData;
        if (Transform* zone = map->NextLevelZone())
            m_UIMainForm->NextLevelWorldPosition = zone->Position() + NextLevelBubbleOffset;
        // The three guide targets are set together or not at all. For an area of height 10 the
        // offset is 10 * 0.5 - 1 = 4, which puts the first target one unit inside the near edge at
        // 5.
        if (!map->WeightSpawners().empty() && map->FinishZone() && map->WorkoutZonePlayer())
            m_UIMainForm->GuideHintTargets = UIMainForm::GuideTargets{
                // The first area's near edge, where its first weights wait.
                map->WeightSpawners()[0]->GetTransform().Position() -
                    glm::vec3(0.0f, 0.0f, map->WeightSpawners()[0]->Size().Height * 0.5f - 1.0f),
                map->FinishZone()->Position(),
                map->WorkoutZonePlayer()->Position()};
        m_UIMainForm->LevelData = m_LevelData;
    }
    if (m_Player) {
        m_Player->PartnerDatas = m_PartnerDatas;
        m_Player->BatteryData = m_BatteryData;
    }
    map->SetPlayerData(m_PlayerData);
    m_ZoneHints.SetUp(*map, m_PlayerData, m_BatteryData);
    // Needs the partner list, the battery and the player from the steps above. If it could not
    // pay, the flag stays false and the next level tries again.
    if (!m_OfflinePaid)
        PayOfflineEarnings();
}

void DefaultGame::Update(float elapsed, float /*realElapsed*/) {
    // Runs before the label spots are gathered, since those read the hints' area labels.
    m_ZoneHints.Update();
    UpdateWorldLabelSpots();
    // The timer passes zero once, so HideMoment is called a single time and the block then stays
    // idle.
    if (m_LevelCompleteLeft > 0.0f) {
        m_LevelCompleteLeft -= elapsed;
        if (m_LevelCompleteLeft <= 0.0f && m_UIMainForm)
            m_UIMainForm->HideMoment();
    }
    SaveLastSeen(false);
}

void DefaultGame::UpdateWorldLabelSpots() {
    if (!m_UIMainForm)
        return;
    std::vector<UIMainForm::WorldLabelSpot>& spots = m_UIMainForm->WorldLabelSpots;
    // Spots and banner are rebuilt from nothing each frame, so an early return below leaves them
    // empty rather than stale. That is the case from finishing a level until the next main form
    // opens.
    spots.clear();
    m_UIMainForm->FinishBanner.reset();
    Map* map = m_Level ? m_Level->Map() : nullptr;
    if (!map || !m_LevelData || m_LevelComplete)
        return;
    // The banner as wide as its strip and as tall as its caption, where the caption stands (a little toward the
    // camera, so lower on the screen than the strip).
    const GameObject* arch = map->FinishZone() ? map->FinishZone()->Owner().Find("Arch") : nullptr;
    const GameObject* banner = arch ? arch->Find("Banner") : nullptr;
    const GameObject* caption = arch ? arch->Find("Caption") : nullptr;
    // The size is given as half extents. A strip 8 wide and 1 tall with an em of 1 gives 4 by
    // max(0.5, 0.6) = 0.6, so a caption taller than its strip still fits.
    if (const WorldLabel* label = caption ? caption->GetComponent<WorldLabel>() : nullptr; label && banner) {
        const glm::vec3 strip = banner->GetTransform().LocalScale();
        m_UIMainForm->FinishBanner = UIMainForm::WorldLabelSpot{
            label->Anchor(), glm::vec2(0.5f * strip.x, std::max(0.5f * strip.y, 0.6f * label->EmHeight()))};
    }
    std::vector<WorldLabel*> labels;
    for (Transform* zone : {map->WorkoutZonePlayer(), map->WorkoutZonePartner(), map->BatteryZone(),
                            map->NextLevelZone()})
        if (zone)
            zone->Owner().GetComponentsInChildren<WorldLabel>(labels);
    for (const ZoneHints::AreaLabel& area : m_ZoneHints.AreaLabels())
        labels.push_back(area.label);
    for (const WorldLabel* label : labels) {
        if (!label || label->Text().empty() || !label->Owner().ActiveInHierarchy())
            continue;
        // About half an em per letter, as the bold UI font sets capitals and lower case on average.
        const float halfWidth = 0.28f * label->EmHeight() * static_cast<float>(label->Text().size());
        // Half extents again: ten letters at an em of 1 give a half width of 2.8, so 5.6 in all,
        // and a half height of 0.6.
        spots.push_back({label->Anchor(), glm::vec2(halfWidth, 0.6f * label->EmHeight())});
    }
}

void DefaultGame::PayOfflineEarnings() {
    UserGameDataComponent* userGameData = GameEntry::UserGameData();
    const WallClock* clock = GameEntry::GetWallClock();
    if (!userGameData || !clock || !m_BatteryData || !m_Player)
        return;
    // Set even if nothing turns out to be earned, so the payment is tried once a run. It also
    // allows SaveLastSeen to write from now on.
    m_OfflinePaid = true;
    const std::optional<int64_t> lastSeen = userGameData->GetLastSeen();
    const int64_t now = clock->NowSeconds();
    m_Offline = OfflineEarnings::Compute(lastSeen, now, m_PartnerDatas, *m_BatteryData);
    // The time saved never goes back, so a clock set back and forth again pays the same hours only once.
    m_LastSeenSaved = std::max(lastSeen.value_or(now), now);
    // Written before the zero check, so a first run without a saved time also gets its starting
    // point. With 1000 saved and a clock at 900, 1000 is kept.
    userGameData->SaveLastSeen(m_LastSeenSaved);
    if (m_Offline.Power <= 0)
        return;
    // The saturating sum stops at the type's limit where a plain one would overflow.
    m_Player->UpdatePlayerPower(SaturatingAdd(m_Player->PlayerData()->Power(), m_Offline.Power), false);
    Log::Info("welcome back after {} s: the partners earned {} Power", m_Offline.Seconds, m_Offline.Power);
    if (m_UIMainForm)
        m_UIMainForm->ShowWelcomeBack(m_Offline.Seconds, m_Offline.Power);
}

void DefaultGame::SaveLastSeen(bool always) {
    UserGameDataComponent* userGameData = GameEntry::UserGameData();
    const WallClock* clock = GameEntry::GetWallClock();
    // Nothing is written before the payment, because a new time would replace the one the time
    // away is measured from.
    if (!m_OfflinePaid || !userGameData || !clock)
        return;
    const int64_t now = clock->NowSeconds();
    // With 1000 saved, a forced call writes from 1001 on, and a periodic one waits until 1000 +
    // SaveIntervalSeconds. This keeps the per-frame call from saving every frame.
    if (now <= m_LastSeenSaved || (!always && now < m_LastSeenSaved + OfflineEarnings::SaveIntervalSeconds))
        return;
    m_LastSeenSaved = now;
    userGameData->SaveLastSeen(now);
}

void DefaultGame::EnterNextLevel() {
    if (!m_LevelData)
        return;
    // The flag doubles as the guard against a second entry, which would count and report the same
    // level twice.
    if (GoNextLevel())
        return;
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance())
        publisher->OnGameFinished(true);
    // Must be stored before the next level starts, because its main form handler reads the level
    // number from the user data.
    if (UserGameDataComponent* userGameData = GameEntry::UserGameData())
        userGameData->SaveLevel(m_LevelData->Level() + 1);
    ++m_LevelsCompleted;
    const int32_t finished = m_LevelData->Level();
    // Plain numbers are copied, since the player's record is dropped before the second showing.
    // After finishing level 4 it holds 4, the Strength reached and the requirement looked up for
    // level 5.
    m_LevelComplete = LevelComplete{finished, m_PlayerData ? m_PlayerData->Strength() : 0,
                                    LevelData::GetNextLevelRequired(finished + 1)};
    if (m_UIMainForm)
        m_UIMainForm->ShowLevelComplete(m_LevelComplete->Level, m_LevelComplete->Strength, m_LevelComplete->NextRequired);
    if (m_Player)
        m_Player->CachedTransform().SetPosition(glm::vec3(0.0f));
    // Raised last, when the progress is stored and the moment recorded.
    SetGoNextLevel(true);
}

} // namespace hh::game
