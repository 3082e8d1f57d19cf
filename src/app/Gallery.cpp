/*
 * Builds a showcase world from a scene file and a UI form, then connects the form's controls to
 * the sound manager. Load registers the component types, instantiates both files and moves the
 * form into a corner. WireButtons finds toggles and buttons by walking the world's roots, so it
 * has to run after Load or it finds none of them. Its listeners keep a reference to the sound
 * manager, which must outlive them.
 */
#include "app/Gallery.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "framework/sound/SoundManager.h"
#include "game/common/AssetUtility.h"
#include "game/common/GameSound.h"

namespace hh::app {

namespace {

/// The form fills the screen on its own; here it shrinks into the lower-right corner so the lit scene stays in view.
void TuckIntoCorner(GameObject& form) {
    // A larger reference resolution makes the form smaller: when scaling to fit the screen,
    // 1280x720 against 2560x1440 gives half size.
    if (auto* scaler = form.GetComponent<CanvasScaler>())
        scaler->SetReferenceResolution({2560.0f, 1440.0f});
    if (GameObject* panel = form.Find("Panel"))
        if (auto* rect = panel->GetComponent<RectTransform>()) {
            // Anchors and pivot all sit at the lower-right corner, so the offset below places the
            // panel's own corner 24 units left of and 24 above the screen's.
            rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
            rect->SetPivot({1.0f, 0.0f});
            rect->SetAnchoredPosition({-24.0f, 24.0f});
        }
}

} // namespace

Status Gallery::Load(World& world, const std::filesystem::path& assetRoot) {
    // The characters wear the game's palettes.
    Result<HumanoidPaletteTable> palettes = HumanoidPaletteTable::Load(assetRoot / "GameMain/Palettes/Humanoid.json");
    // Leaving here happens before anything is registered or instantiated, so the world is still as
    // it was passed in.
    if (!palettes)
        return palettes.TakeError();
    // Both registrations precede the loop because instantiating the files needs their component
    // types in the registry. The palettes are moved out, so the local result must not be read
    // afterwards.
    RegisterRenderComponents(world.Registry(), assetRoot,
                             HumanoidAssets{.defaultController = {}, .palettes = std::move(*palettes)});
    RegisterUiComponents(world.Registry());
    for (const char* file : {"GameMain/Scenes/Gallery.scene.json", "GameMain/UI/UIForms/Gallery.json"}) {
        auto loaded = ObjectTemplate::Load(assetRoot / file);
        if (!loaded)
            return loaded.TakeError();
        auto roots = loaded->InstantiateAll(world);
        // An error on the second file returns with the scene's objects already in the world; they
        // are not removed here.
        if (!roots)
            return roots.TakeError();
        // Only the form's path contains this folder name, so the scene's roots keep their own
        // layout.
        if (std::string_view(file).find("UIForms") != std::string_view::npos)
            for (GameObject* root : *roots)
                TuckIntoCorner(*root);
    }
    return {};
}

void Gallery::WireButtons(World& world, fw::SoundManager& sound) {
    sound.PlaySound(game::AssetUtility::GetMusicAsset("Main"), fw::SoundManager::kMusicGroup);
    std::vector<Toggle*> toggles;
    for (GameObject* root : world.Roots())
        root->GetComponentsInChildren<Toggle>(toggles);
    for (Toggle* toggle : toggles) {
        const std::string& name = toggle->Owner().Name();
        if (name == "Sound") {
            // The manager's current setting is copied to the toggle without raising a change; from
            // then on changes flow the other way, from toggle to manager.
            toggle->SetIsOnWithoutNotify(sound.SoundOn());
            toggle->OnValueChanged().AddListener([&sound](bool on) { sound.SetSoundOn(on); });
        } else if (name == "Music") {
            toggle->SetIsOnWithoutNotify(sound.MusicOn());
            toggle->OnValueChanged().AddListener([&sound](bool on) { sound.SetMusicOn(on); });
        }
    }

    std::vector<Button*> buttons;
    for (GameObject* root : world.Roots())
        root->GetComponentsInChildren<Button>(buttons);
    for (Button* button : buttons) {
        const std::string name = button->Owner().Name();
        if (auto* rect = button->Owner().GetComponent<RectTransform>()) {
            // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200)
            // and (300, 260) give (200, 230).
            const auto corners = ScreenCorners(*rect);
            const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            Log::Info("gallery: button '{}' centre at ({:.0f}, {:.0f}) px", name, centre.x, centre.y);
        }
        // The name is captured by value because the loop's copy is gone by the time of a click.
        // Each call of WireButtons adds another listener, so wiring the same world twice would log
        // and sound every click twice.
        button->OnClick().AddListener([name, &sound] {
            Log::Info("gallery: button '{}' clicked", name);
            sound.PlaySound(game::AssetUtility::GetUISoundAsset(game::GameSound::Tap), "UISound");
        });
    }
}

} // namespace hh::app
