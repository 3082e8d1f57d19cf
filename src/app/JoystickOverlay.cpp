/*
 * Finds the joysticks in the world afresh on each call and adds two shapes to the draw list for
 * each active one, keeping nothing between calls.
 */
#include "app/JoystickOverlay.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "engine/render/DrawList2D.h"

namespace hh::app {
namespace {

constexpr glm::vec4 kBaseColour{1.0f, 1.0f, 1.0f, 0.22f};
constexpr glm::vec4 kBaseRim{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 kKnobColour{1.0f, 1.0f, 1.0f, 0.75f};
/// The knob's size against the stick's travel.
constexpr float kKnobShare = 0.45f;

} // namespace

void DrawJoysticks(const World& world, DrawList2D& overlay) {
    std::vector<Joystick*> joysticks;
    for (GameObject* root : world.Roots())
        root->GetComponentsInChildren<Joystick>(joysticks);
    for (const Joystick* joystick : joysticks) {
        if (!joystick->IsActive())
            continue;
        const float radius = joystick->Radius();
        const glm::vec2 base = joystick->BasePosition();
        Paint2D basePaint;
        basePaint.colour = kBaseColour;
        basePaint.borderColour = kBaseRim;
        // Rim and knob scale with the stick: a radius of 100 gives a rim 6 wide and a knob of
        // radius 45.
        basePaint.borderWidth = radius * 0.06f;
        // The box is a corner and a size: centre (200, 300) with radius 100 becomes (100, 200,
        // 200, 200). The knob is added afterwards to lie on top.
        overlay.AddEllipse({base.x - radius, base.y - radius, 2.0f * radius, 2.0f * radius}, basePaint);
        overlay.AddCircle(joystick->KnobPosition(), radius * kKnobShare, kKnobColour);
    }
}

} // namespace hh::app
