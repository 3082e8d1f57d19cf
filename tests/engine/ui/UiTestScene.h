#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace hh::test {

/// A world with a UI event system and a screen, and shorthands for building canvases and rectangles in it.
struct UiTestScene {
    World world;
    UiEventSystem events{world};

    explicit UiTestScene(glm::vec2 screen = {1000.0f, 500.0f}) { events.SetScreenSize(screen); }

    /// A screen-space root canvas with a raycaster.
    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = world.CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<GraphicRaycaster>();
        return object;
    }

    /// A rectangle anchored at the parent's lower-left corner, covering `min`..`min + size` of the parent.
    GameObject& AddRect(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        GameObject& object = world.CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetPivot(glm::vec2(0.0f));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(min);
        return object;
    }

    /// A rectangle with an image over it, and a component of type T on the same object.
    template <class T>
    T& AddWidget(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        GameObject& object = AddRect(parent, name, min, size);
        object.AddComponent<Image>();
        return object.AddComponent<T>();
    }

    /// Press and release at the same screen point.
    void Click(int pointer, glm::vec2 screenPoint) {
        events.PointerDown(pointer, screenPoint);
        events.PointerUp(pointer, screenPoint);
    }
};

} // namespace hh::test
