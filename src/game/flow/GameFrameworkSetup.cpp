#include "game/flow/GameFrameworkSetup.h"

#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/kits/KitComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiComponents.h"
#include "framework/entity/EntityManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/Constant.h"
#include "game/entities/LevelComponents.h"
#include "game/entities/RewardItemComponents.h"
#include "game/entities/WeightComponents.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/UGuiGroupHelper.h"

namespace hh::game::GameFrameworkSetup {
namespace {

struct EntityGroupSetting {
    std::string_view name;
    float autoReleaseInterval; ///< seconds between releases of idle pooled instances
    int capacity;              ///< instances kept beyond a release
    float expireTime;          ///< seconds a pooled instance may stay idle
    int priority;
};

// One level holds one level entity, the player and two partners, one battery, one finish zone, a handful of
// spawners and reward items, and the six Power tokens a partner pays in at a time.
constexpr EntityGroupSetting kEntityGroups[] = {
    {"Level", 60.0f, 2, 60.0f, 0},         {"Player", 60.0f, 4, 60.0f, 0},
    {"Battery", 60.0f, 2, 60.0f, 0},       {"RewardItem", 60.0f, 8, 60.0f, 0},
    {"WeightSpawner", 60.0f, 8, 60.0f, 0}, {"FinishZone", 60.0f, 2, 60.0f, 0},
    {"Power3D", 60.0f, 16, 60.0f, 0},
};

struct UIGroupSetting {
    std::string_view name;
    int depth;
};

constexpr UIGroupSetting kUIGroups[] = {{"Default", 0}};

struct LayerSetting {
    int id;
    std::string_view name;
};

// "Default" (0) and "UI" (5) are the engine's; the game's own start at 8.
constexpr LayerSetting kLayers[] = {{8, Constant::Layer::PlayerLayerName},
                                    {9, Constant::Layer::WeightLayerName},
                                    {10, Constant::Layer::FinishZoneLayerName},
                                    {11, Constant::Layer::TrainningZoneLayerName},
                                    {12, Constant::Layer::WaitingWeightLayerName}};

// Forms are laid out for a 1920x1080 landscape screen and scale with the window, keeping width and height in
// balance. The scale sits on the group's canvas: a form's own canvas is nested in it and takes the root's scale.
constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};
constexpr float kMatchWidthOrHeight = 0.5f;

// Under the asset root.
constexpr std::string_view kHumanoidController = "GameMain/Animators/Humanoid.json";
constexpr std::string_view kHumanoidPalettes = "GameMain/Palettes/Humanoid.json";

fw::IUIGroupHelper& MakeGroupHelper(GameObject& groupObject) {
    auto& scaler = groupObject.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(kReferenceResolution);
    scaler.SetMatchWidthOrHeight(kMatchWidthOrHeight);
    return groupObject.AddComponent<UGuiGroupHelper>();
}

} // namespace

void AddEntityGroups(fw::EntityManager& entityManager) {
    for (const EntityGroupSetting& group : kEntityGroups)
        entityManager.AddEntityGroup(std::string(group.name), group.autoReleaseInterval, group.capacity,
                                     group.expireTime, group.priority);
}

void AddUIGroups(fw::UIManager& uiManager) {
    for (const UIGroupSetting& group : kUIGroups)
        uiManager.AddUIGroup(std::string(group.name), group.depth, MakeGroupHelper);
}

void NameLayers(LayerTable& layers) {
    for (const LayerSetting& layer : kLayers)
        layers.SetName(layer.id, std::string(layer.name));
}

void SetUpCollisionMatrix(PhysicsWorld& physics) {
    physics.IgnoreLayerCollision(Constant::Layer::PlayerLayerId(), Constant::Layer::WeightLayerId());
    // A full spawner area is dozens of overlapping waiting weights; as pairs of each other and of the area they
    // would cost most of a physics step and tell no one anything.
    const int waiting = Constant::Layer::WaitingWeightLayerId();
    for (int layer = 0; layer < LayerTable::kCount; ++layer)
        if (layer != Constant::Layer::PlayerLayerId())
            physics.IgnoreLayerCollision(waiting, layer);
}

Status RegisterComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot) {
    HumanoidAssets humanoids{.defaultController = std::string(kHumanoidController), .palettes = {}};
    Result<HumanoidPaletteTable> palettes = HumanoidPaletteTable::Load(assetRoot / kHumanoidPalettes);
    if (palettes)
        humanoids.palettes = std::move(*palettes);
    // Headless runs build the same scenes, so the drawing components exist there too; they just draw nothing.
    RegisterRenderComponents(registry, assetRoot, std::move(humanoids));
    RegisterUiComponents(registry);
    RegisterKitComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterNavComponents(registry);
    RegisterGameUiComponents(registry);
    RegisterRewardItemComponents(registry);
    RegisterWeightComponents(registry, assetRoot);
    RegisterLevelComponents(registry);
    if (!palettes)
        return palettes.TakeError();
    return {};
}

} // namespace hh::game::GameFrameworkSetup
