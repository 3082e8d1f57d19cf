/*
 * Drives a battery through the entity system and checks what its bubble shows and what it does
 * with entities attached to it. The tests change the shared record and then tick; the battery
 * notices the change in its update and either rewrites the caption or rolls the number towards the
 * new value. Attached power tokens hop, fly into the battery and are hidden. Rolls and flights are
 * tweens, so several tests count the active ones to prove that hiding an entity leaves none
 * behind.
 */
#include "game/entities/Battery.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/WorldLabel.h"
#include "game/common/Entity.h"
#include "game/entities/ShownEntityRig.h"

namespace hh::game {
namespace {

// Token ids in the tests start at -101, so they do not collide with the battery's.
constexpr int32_t kBatteryId = -100;

/// Whatever entity logic a token is shown with; the battery goes by its owner record.
class Token final : public Entity {};

/// A record of neither kind the battery reacts to.
class CrateData final : public EntityData {
public:
    CrateData(int32_t id, int32_t typeId) : EntityData(id, typeId) {}
};

struct BatteryFixture : test::ShownEntityRig {
    std::shared_ptr<BatteryData> record;

    // Makes a fresh record on each call and keeps it in the fixture, so a test can change it
    // afterwards and watch the battery follow. The entity is looked up after two frames, which
    // means the first updates have already run when the reference is returned.
    Battery& Show(int32_t level, int64_t storedPower, glm::vec3 position = {4, 0, 6}) {
        record = std::make_shared<BatteryData>(kBatteryId, 40000, level, storedPower);
        record->SetPosition(position);
        entities.ShowEntity<Battery>(kBatteryId, "Assets/GameMain/Entities/Battery/Battery.json", "Battery", 80,
                                     record);
        Tick(2);
        const fw::FrameworkEntity* shown = entities.GetEntity(kBatteryId);
        EXPECT_NE(shown, nullptr) << "the battery template did not show";
        return dynamic_cast<Battery&>(shown->Logic());
    }

    const WorldLabel& Title(const Battery& battery) {
        const GameObject* title = battery.Owner().Find("Canvas/Bubble/Title");
        EXPECT_NE(title, nullptr);
        return *title->GetComponent<WorldLabel>();
    }

    /// Shows an entity of the token template at position with that record and attaches it to the battery.
    GameObject& AttachToken(std::shared_ptr<EntityData> data, glm::vec3 position) {
        data->SetPosition(position);
        const int id = data->Id();
        entities.ShowEntity<Token>(id, "Assets/GameMain/Entities/Battery/PowerToken.json", "Power3D", 80, data);
        Tick(2);
        EXPECT_TRUE(entities.HasEntity(id));
        // Attaching comes after the token is shown and placed, since the hop starts from where the
        // token stands at that moment.
        entities.AttachEntity(id, kBatteryId);
        return entities.GetEntity(id)->Handle();
    }
};

TEST(BatteryCurve, BezierPointRunsFromStartThroughTheArcToEnd) {
    const glm::vec3 start(0, 1, 0), center(1, 3.7f, 0), end(2, 1, 0);
    EXPECT_EQ(Battery::GetBezierPoint(0.0f, start, center, end), start);
    EXPECT_EQ(Battery::GetBezierPoint(1.0f, start, center, end), end);
    // At one half the weights are 0.25, 0.5 and 0.25, so the height is 0.25 × 1 + 0.5 × 3.7 + 0.25
    // × 1 = 2.35. The curve therefore stays well below its control point.
    const glm::vec3 middle = Battery::GetBezierPoint(0.5f, start, center, end);
    EXPECT_FLOAT_EQ(middle.x, 1.0f);
    EXPECT_FLOAT_EQ(middle.y, 2.35f) << "a quarter of each end and half of the control point";
}

TEST_F(BatteryFixture, AtLevelZeroTheBatteryIsHiddenAndAppearsWithItsFirstLevel) {
    Battery& battery = Show(0, 0);
    EXPECT_FALSE(battery.Owner().ActiveSelf());
    EXPECT_EQ(battery.Caption(), "0/240");
    // Level 1 raises the capacity from 240 to 334, and that change both shows the object and
    // rewrites the caption.
    record->SetLevel(1);
    Tick();
    EXPECT_TRUE(battery.Owner().ActiveSelf()) << "the update hook runs while the battery is hidden";
    EXPECT_EQ(battery.Caption(), "0/334") << "a capacity change refreshes the whole caption";
}

TEST_F(BatteryFixture, AFullRefreshAddsTheFullLine) {
    const Battery& full = Show(1, 334);
    const Transform& plate = full.Owner().Find("Canvas/Bubble/Plate")->GetTransform();
    // The caption has two lines at this point, so half of the plate's height is what one line
    // takes.
    const float oneLine = plate.LocalScale().y / 2.0f;
    EXPECT_EQ(full.Caption(), "334/334\nFULL!!!");
    EXPECT_EQ(Title(full).Style().colour, Battery::TextColorFull);
    // Level 2 raises the capacity to 466 while the stored power stays at 334, so the battery is no
    // longer full and must lose the extra line, the colour and the taller plate together.
    record->SetLevel(2);
    Tick();
    EXPECT_EQ(full.Caption(), "334/466");
    EXPECT_FLOAT_EQ(plate.LocalScale().y, oneLine) << "the bubble's backing holds as many lines as the caption";
    EXPECT_EQ(Title(full).Style().colour, Battery::TextColorNormal);
}

TEST_F(BatteryFixture, APooledBatteryShownAgainStartsFromItsTemplate) {
    Battery& first = Show(1, 334);
    const Transform& plate = first.Owner().Find("Canvas/Bubble/Plate")->GetTransform();
    const float twoLines = plate.LocalScale().y;
    entities.HideEntity(kBatteryId);
    Tick();
    Battery& again = Show(1, 334);
    EXPECT_EQ(&again, &first) << "the pool hands the same instance out again";
    // The plate was already stretched for two lines when it went back to the pool. Scaling it
    // again from that size, not from the template's, would make it twice as tall on the second
    // show.
    EXPECT_FLOAT_EQ(plate.LocalScale().y, twoLines);
    EXPECT_EQ(again.GetBatteryData(), record) << "with the new record";
}

TEST_F(BatteryFixture, StoredPowerRollsTheCaptionAndClampsToCapacity) {
    const Battery& battery = Show(1, 0);
    EXPECT_EQ(Title(battery).Style().colour, Battery::TextColorNormal);
    // The record does the clamping, so the value read back is the capacity of 334 before the
    // battery has updated at all.
    record->SetStoredPower(1000);
    EXPECT_EQ(record->StoredPower(), 334);
    Tick();
    EXPECT_EQ(Title(battery).Style().colour, Battery::TextColorFull) << "fullness shows in the colour at once";
    EXPECT_EQ(battery.Caption(), "0/334") << "the roll starts on the next frame";
    std::vector<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        Tick();
        seen.push_back(battery.Caption());
    }
    EXPECT_EQ(seen.back(), "334/334") << "a roll never writes the FULL line";
    // Values in between must be written as whole numbers while the capacity part stays unchanged.
    for (const std::string& caption : seen)
        EXPECT_TRUE(caption.find('.') == std::string::npos && caption.ends_with("/334")) << caption;
    EXPECT_NE(seen.front(), "334/334") << "the number rolls rather than jumps";
}

TEST_F(BatteryFixture, NumbersWithAUnitRollWithTwoDecimalsAtMost) {
    const Battery& battery = Show(10, 0); // capacity 6685
    record->SetStoredPower(1234);
    Tick(); // the roll starts
    std::vector<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        Tick();
        seen.push_back(battery.Caption());
    }
    // Units are cut off, not rounded: 6685 reads 6.6K, although 6.685 is nearer to 6.7.
    EXPECT_EQ(seen.back(), "1.2K/6.6K");
    bool sawTwoDecimals = false;
    for (const std::string& caption : seen) {
        ASSERT_TRUE(caption.ends_with("K/6.6K")) << caption;
        const size_t dot = caption.find('.');
        const size_t unit = caption.find('K');
        // The capacity also contains a dot, so a rolling number without decimals finds that later
        // one, behind the first K. For 0.37K the dot is at 1 and the unit at 4, which leaves 4 - 1
        // - 1 = 2 decimals.
        if (dot < unit) {
            EXPECT_LE(unit - dot - 1, 2u) << caption;
            sawTwoDecimals = sawTwoDecimals || unit - dot - 1 == 2;
        }
    }
    EXPECT_TRUE(sawTwoDecimals) << "mid-roll values keep two decimals";
}

TEST_F(BatteryFixture, APowerTokenHopsBesideItselfThenFliesIntoTheBatteryAndIsHidden) {
    const glm::vec3 home(4, 0, 6);
    Show(1, 0, home);
    const glm::vec3 appeared(-3, 0.5f, 2);
    GameObject& token = AttachToken(std::make_shared<DefaultEntityData>(-101, 40001, kBatteryId), appeared);
    const Transform& at = token.GetTransform();

    TickSeconds(0.4f);
    // The arc's ends lie at height 1, not at the token's own 0.5. Starting from 0.5 the middle
    // would be 0.125 + 1.85 + 0.25 = 2.225, which is outside the tolerance.
    EXPECT_NEAR(at.Position().y, 2.35f, 0.05f) << "half-way through the hop the arc is at its top";
    TickSeconds(0.4f);
    const glm::vec3 landed = at.Position();
    EXPECT_NEAR(landed.y, 1.0f, 1e-3f);
    // The landing spot is not fixed, so just its horizontal distance from the start is bounded,
    // between 1 and 3.
    const float hop = glm::length(glm::vec2(landed.x - appeared.x, landed.z - appeared.z));
    EXPECT_GE(hop, 1.0f - 1e-3f);
    EXPECT_LE(hop, 3.0f + 1e-3f);

    TickSeconds(0.3f + 1.2f);
    Tick(2);
    EXPECT_FALSE(entities.HasEntity(-101)) << "the token is hidden once it arrives";
    // The transform can still be read here because hiding the token does not destroy its object.
    EXPECT_LT(glm::distance(at.Position(), home), 1e-3f) << "it arrived at the battery";
    EXPECT_EQ(tweens.Tweens().ActiveCount(), 0);
}

TEST_F(BatteryFixture, OnlyTokensFly) {
    Show(1, 0);
    GameObject& crate = AttachToken(std::make_shared<CrateData>(-102, 40001), {1, 0, 1});
    // One second is longer than the 0.8 seconds a token's hop takes, so a crate treated as a token
    // would have moved by now.
    TickSeconds(1.0f);
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(entities.HasEntity(-102));
}

TEST_F(BatteryFixture, ATokenHiddenMidFlightTakesItsFlightWithIt) {
    Show(1, 0);
    AttachToken(std::make_shared<DefaultEntityData>(-103, 40001, kBatteryId), {0, 0, 0});
    // Half a second falls inside the hop, while a tween is still running on the token.
    TickSeconds(0.5f);
    entities.HideEntity(-103);
    EXPECT_EQ(tweens.Tweens().ActiveCount(), 0) << "nothing moves the pooled token or hides it a second time";
    // Time runs on past the end of a whole flight so that a callback left behind would get its
    // chance to fire.
    TickSeconds(3.0f);
}

TEST_F(BatteryFixture, HidingTheBatteryHidesItsTokensAndStopsItsRoll) {
    Show(1, 0);
    AttachToken(std::make_shared<DefaultEntityData>(-104, 40001, kBatteryId), {0, 0, 0});
    // Starts a roll on top of the token's flight, so hiding the battery has both kinds of tween to
    // stop.
    record->SetStoredPower(100);
    Tick();
    entities.HideEntity(kBatteryId);
    EXPECT_FALSE(entities.HasEntity(-104));
    EXPECT_EQ(tweens.Tweens().ActiveCount(), 0);
    TickSeconds(3.0f);
}

} // namespace
} // namespace hh::game
