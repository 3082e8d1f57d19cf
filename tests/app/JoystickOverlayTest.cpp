/*
 * Takes a Joystick through press, move and release and looks at the commands DrawJoysticks adds to
 * a fresh DrawList2D at each stage. The rectangles are checked by their centres and widths.
 */
#include "app/JoystickOverlay.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "engine/render/DrawList2D.h"

namespace hh::app {
namespace {

TEST(JoystickOverlay, DrawsAHeldSticksBaseWhereTheTouchLandedAndItsKnobUnderTheFinger) {
    World world;
    Joystick& stick = world.CreateObject("Stick").AddComponent<Joystick>();
    stick.SetRadius(100.0f);
    DrawList2D idle;
    DrawJoysticks(world, idle);
    EXPECT_TRUE(idle.Empty()) << "a floating stick nobody holds is not drawn";

    stick.PointerDown(0, {400, 300});
    stick.PointerMove(0, {700, 300}); // beyond the travel: the knob stops at the rim
    DrawList2D held;
    DrawJoysticks(world, held);
    ASSERT_EQ(held.Commands().size(), 2u);
    const Rect2D base = held.Commands()[0].rect;
    // Radius 100 makes the base 200 wide, centred on the touch at (400, 300). The finger is 300 px
    // to the right, but the knob may travel only 100, so its centre stops at x 500.
    EXPECT_FLOAT_EQ(base.x + base.width / 2, 400.0f);
    EXPECT_FLOAT_EQ(base.y + base.height / 2, 300.0f);
    EXPECT_FLOAT_EQ(base.width, 200.0f);
    const Rect2D knob = held.Commands()[1].rect;
    EXPECT_FLOAT_EQ(knob.x + knob.width / 2, 500.0f);
    EXPECT_FLOAT_EQ(knob.y + knob.height / 2, 300.0f);
    EXPECT_LT(knob.width, base.width);

    stick.PointerUp(0, {700, 300});
    DrawList2D released;
    DrawJoysticks(world, released);
    EXPECT_TRUE(released.Empty());
}

} // namespace
} // namespace hh::app
