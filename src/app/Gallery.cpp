#include "app/Gallery.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace hh::app {

Status Gallery::Load(World& world, const std::filesystem::path& assetRoot) {
    for (const char* file : {"GameMain/Scenes/Gallery.scene.json", "GameMain/UI/UIForms/Gallery.json"}) {
        auto loaded = ObjectTemplate::Load(assetRoot / file);
        if (!loaded)
            return loaded.TakeError();
        auto roots = loaded->InstantiateAll(world);
        if (!roots)
            return roots.TakeError();
    }
    return {};
}

void Gallery::WireButtons(World& world) {
    std::vector<Button*> buttons;
    for (GameObject* root : world.Roots())
        root->GetComponentsInChildren<Button>(buttons);
    for (Button* button : buttons) {
        const std::string name = button->Owner().Name();
        if (auto* rect = button->Owner().GetComponent<RectTransform>()) {
            const auto corners = ScreenCorners(*rect);
            const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            Log::Info("gallery: button '{}' centre at ({:.0f}, {:.0f}) px", name, centre.x, centre.y);
        }
        button->OnClick().AddListener([name] { Log::Info("gallery: button '{}' clicked", name); });
    }
}

} // namespace hh::app
