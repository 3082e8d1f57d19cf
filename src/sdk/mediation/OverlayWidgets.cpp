/*
 * Assembles plain overlay screens from engine UI components: a root canvas first, then panels and
 * labels hung below it. Panels and labels take their world from the parent object, so only the
 * canvas builder needs a World passed in.
 */
#include "sdk/mediation/OverlayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hh::sdk {

GameObject& MakeOverlayCanvas(World& world, GameObject* parent, const std::string& name, int sortingOrder) {
    GameObject& root = world.CreateObject(name, parent);
    // The root stays hidden while the caller adds its content, and the caller has to activate it
    // to show the screen.
    root.SetActive(false);
    root.AddComponent<RectTransform>().SetStretch();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    root.AddComponent<GraphicRaycaster>();
    return root;
}

GameObject& AddPanel(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 size, const glm::vec4& color) {
    GameObject& panel = parent.GetWorld().CreateObject(name, &parent);
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    panel.AddComponent<Image>().SetColor(color);
    return panel;
}

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
               const glm::vec4& color) {
    GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.AddComponent<RectTransform>().SetStretch();
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // The label stretches over its whole parent, so it is left out of raycasts to keep it from
    // catching clicks meant for the panel beneath.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace hh::sdk
