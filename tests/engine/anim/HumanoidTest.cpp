/*
 * Checks the humanoid figure by measuring the parts it is built from. EvaluateHumanoidClip turns a
 * clip and a normalised time into a pose, and HumanoidRig::Build turns the pose into parts with
 * matrices, a head top and a rope anchor. The helpers read positions, widths and joint ends out of
 * those matrices, so the tests speak of feet, hands and reach and not of joint angles. The last
 * tests put an Animator in front, whose blend SampleHumanoidPose turns into one pose.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorControllerJson.h"
#include "engine/anim/HumanoidAnimation.h"
#include "engine/anim/HumanoidClip.h"
#include "engine/anim/HumanoidRig.h"

namespace hh {
namespace {

using Part = HumanoidPartId;

// The clips that the loops below walk through; a clip left out here gets none of those checks.
constexpr HumanoidClip kClips[] = {HumanoidClip::Idle, HumanoidClip::Walk, HumanoidClip::Run,
                                   HumanoidClip::Drag, HumanoidClip::Lift, HumanoidClip::Cheer};

// Looks a part up by id. The reference points into body.parts, so the body has to outlive it.
const HumanoidPart& Find(const HumanoidBody& body, Part id) {
    const auto it = std::find_if(body.parts.begin(), body.parts.end(), [&](const HumanoidPart& p) { return p.id == id; });
    EXPECT_NE(it, body.parts.end()) << "no part " << int(id);
    return *it;
}

// The fourth column of the matrix is its translation, which is the centre of the part.
glm::vec3 Centre(const HumanoidBody& body, Part id) { return glm::vec3(Find(body, id).localToCharacter[3]); }

/// Thickness of a limb across its long (y) axis.
float Width(const HumanoidBody& body, Part id) { return glm::length(glm::vec3(Find(body, id).localToCharacter[0])); }

/// Lowest corner of a foot's sole.
float Sole(const HumanoidBody& body, Part foot) {
    // The foot is a box from -0.5 to 0.5 in its own space with the sole at y = -0.5. The four
    // corners are tried because a tilted foot may be lowest at the heel or at the toes.
    const glm::mat4& m = Find(body, foot).localToCharacter;
    float lowest = INFINITY;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            lowest = std::min(lowest, (m * glm::vec4(x, -0.5f, z, 1.0f)).y);
    return lowest;
}

/// End of a capsule limb's joint-to-joint segment: +1 the top, -1 the bottom.
glm::vec3 LimbEnd(const HumanoidBody& body, Part id, float length, float end) {
    const glm::mat4& m = Find(body, id).localToCharacter;
    // Normalising the y column drops the part's scale, so the distance comes from length alone:
    // for an arm of 0.32, the ends are 0.16 either side of the centre.
    return glm::vec3(m[3]) + end * 0.5f * length * glm::normalize(glm::vec3(m[1]));
}

// Builds one pose with a new rig, so muscle and growth from one call can't affect another. The
// defaults, 100 and 1, are the figure that the other tests measure.
HumanoidBody Build(HumanoidClip clip, float t, float muscle = 100.0f, float growth = 1.0f) {
    HumanoidRig rig;
    rig.SetMuscle(muscle);
    rig.SetGrowth(growth);
    return rig.Build(EvaluateHumanoidClip(clip, t));
}

TEST(HumanoidRig, IdleStandsOnBothFeetAtAboutOnePointEightFive) {
    for (float t = 0.0f; t < 1.0f; t += 0.05f) {
        const HumanoidBody body = Build(HumanoidClip::Idle, t);
        EXPECT_NEAR(Sole(body, Part::LeftFoot), 0.0f, 0.01f) << "t " << t;
        EXPECT_NEAR(Sole(body, Part::RightFoot), 0.0f, 0.01f) << "t " << t;
        EXPECT_NEAR(body.headTop.y, 1.85f, 0.05f) << "t " << t;
    }
}

TEST(HumanoidRig, NoClipPushesAFootIntoTheGround) {
    for (HumanoidClip clip : kClips)
        for (float t = 0.0f; t < 1.0f; t += 0.02f) {
            const HumanoidPose pose = EvaluateHumanoidClip(clip, t);
            const HumanoidBody body = HumanoidRig().Build(pose);
            // Only the lower foot counts, since a stride may have the other one in the air.
            const float lowest = std::min(Sole(body, Part::LeftFoot), Sole(body, Part::RightFoot));
            // The lowest sole must sit at the pose's lift, not merely above zero, so a figure that
            // floats fails as well as one that sinks.
            EXPECT_NEAR(lowest, pose.lift, 1e-4f) << HumanoidClipName(clip) << " t " << t;
        }
}

TEST(HumanoidRig, FacesPlusZWithLeftOnPlusX) {
    const HumanoidBody body = Build(HumanoidClip::Idle, 0.0f);
    const glm::vec3 head = Centre(body, Part::Head);
    // The eyes lie on the front of the head, which makes them a sign of the facing direction.
    EXPECT_GT(Centre(body, Part::LeftEye).z, head.z + 0.15f);
    EXPECT_GT(Centre(body, Part::LeftEye).x, 0.0f);
    EXPECT_GT(Centre(body, Part::LeftHand).x, 0.3f);
    EXPECT_LT(Centre(body, Part::RightHand).x, -0.3f);
    EXPECT_GT(Centre(body, Part::LeftFoot).z, Centre(body, Part::LeftLowerLeg).z) << "toes point forward";
}

TEST(HumanoidRig, LimbsStayJoinedInEveryClip) {
    struct Chain {
        Part upper, lower;
        float upperLength;
    };
    // The lengths are joint-to-joint distances of the upper limbs: 0.32 for arms and 0.38 for
    // legs. They must match the rig's own, or the computed ends miss the joints.
    const Chain chains[] = {{Part::LeftUpperArm, Part::LeftLowerArm, 0.32f},
                            {Part::RightUpperArm, Part::RightLowerArm, 0.32f},
                            {Part::LeftUpperLeg, Part::LeftLowerLeg, 0.38f},
                            {Part::RightUpperLeg, Part::RightLowerLeg, 0.38f}};
    for (HumanoidClip clip : kClips)
        for (float t = 0.0f; t < 1.0f; t += 0.1f) {
            const HumanoidBody body = Build(clip, t);
            // The arm pivots at its top, inside the shoulder ball.
            EXPECT_LT(glm::distance(LimbEnd(body, Part::LeftUpperArm, 0.32f, 1.0f), Centre(body, Part::LeftShoulder)),
                      1e-4f)
                << HumanoidClipName(clip) << " t " << t;
            for (const Chain& c : chains) {
                // The lower limb's length follows from the upper's: 0.30 for a forearm, 0.36 for a
                // shin. The exact comparison works because both sides are the same 0.32f literal.
                const float lowerLength = c.upperLength == 0.32f ? 0.30f : 0.36f;
                // The bottom of the upper limb and the top of the lower one must be the same
                // point, the elbow or knee.
                EXPECT_LT(glm::distance(LimbEnd(body, c.upper, c.upperLength, -1.0f),
                                        LimbEnd(body, c.lower, lowerLength, 1.0f)),
                          1e-4f)
                    << HumanoidClipName(clip) << " t " << t << " part " << int(c.upper);
            }
        }
}

TEST(HumanoidClip, WalkSwingsLegsAboutXAndArmsAgainstThem) {
    // A quarter of the way through the cycle the left leg is in front; half a cycle later the
    // roles are swapped. Testing both moments rules out a walk that leads with one leg only.
    const HumanoidBody body = Build(HumanoidClip::Walk, 0.25f); // left leg leads
    const glm::vec3 leftFoot = Centre(body, Part::LeftFoot);
    const glm::vec3 rightFoot = Centre(body, Part::RightFoot);
    EXPECT_GT(leftFoot.z - rightFoot.z, 0.4f);
    EXPECT_NEAR(leftFoot.x, -rightFoot.x, 0.05f) << "legs swing forward and back, not sideways";
    EXPECT_LT(Centre(body, Part::LeftHand).z, Centre(body, Part::RightHand).z - 0.2f) << "left arm swings back";

    const HumanoidBody later = Build(HumanoidClip::Walk, 0.75f); // right leg leads
    EXPECT_GT(Centre(later, Part::RightFoot).z, Centre(later, Part::LeftFoot).z + 0.4f);
}

TEST(HumanoidClip, RunStridesLongerThanWalk) {
    const HumanoidBody walk = Build(HumanoidClip::Walk, 0.25f);
    const HumanoidBody run = Build(HumanoidClip::Run, 0.25f);
    // Left foot minus right foot along z, taken at 0.25 where the left leads, so a longer stride
    // gives a larger positive number.
    const auto stride = [](const HumanoidBody& b) {
        return Centre(b, Part::LeftFoot).z - Centre(b, Part::RightFoot).z;
    };
    EXPECT_GT(stride(run), stride(walk) + 0.2f);
    EXPECT_GT(Centre(run, Part::Head).z, Centre(run, Part::Pelvis).z + 0.05f) << "runner leans forward";
}

TEST(HumanoidClip, DragLeansForwardWithHandsBehind) {
    for (float t = 0.0f; t < 1.0f; t += 0.1f) {
        const HumanoidBody body = Build(HumanoidClip::Drag, t);
        const float pelvis = Centre(body, Part::Pelvis).z;
        // Positions are compared with the pelvis, so the lean and the hands are judged by the
        // posture and not by where the figure stands.
        EXPECT_GT(Centre(body, Part::Head).z, pelvis + 0.15f) << "t " << t;
        EXPECT_LT(body.ropeAnchor.z, pelvis - 0.2f) << "t " << t;
        EXPECT_LT(glm::distance(Centre(body, Part::LeftHand), Centre(body, Part::RightHand)), 0.5f)
            << "both hands on the rope, t " << t;
    }
}

TEST(HumanoidClip, LiftPressesTheBarOverheadAndEndsAtRest) {
    HumanoidRig rig;
    rig.SetEquipmentVisible(true);
    // Three moments of one repetition: at rest, with the bar near its highest, and at 0.9, by when
    // the bar must be back within 0.01 of where it began.
    const HumanoidBody rest = rig.Build(EvaluateHumanoidClip(HumanoidClip::Lift, 0.0f));
    const HumanoidBody top = rig.Build(EvaluateHumanoidClip(HumanoidClip::Lift, 0.47f));
    const HumanoidBody end = rig.Build(EvaluateHumanoidClip(HumanoidClip::Lift, 0.9f));

    EXPECT_LT(Centre(rest, Part::BarbellBar).y, rest.headTop.y - 0.3f);
    EXPECT_GT(Centre(top, Part::BarbellBar).y, top.headTop.y + 0.05f);
    EXPECT_LT(glm::distance(Centre(end, Part::BarbellBar), Centre(rest, Part::BarbellBar)), 0.01f);
    for (const HumanoidBody* body : {&rest, &top}) {
        const glm::vec3 bar = Centre(*body, Part::BarbellBar);
        // The rope anchor serves as the point between the hands, so the bar's centre must coincide
        // with it both at rest and overhead.
        EXPECT_LT(glm::distance(bar, body->ropeAnchor), 1e-4f) << "the bar sits in the hands";
        // The bar's length runs along its local y axis. The sign of x doesn't matter, as either
        // end may point left.
        const glm::vec3 axis = glm::normalize(glm::vec3(Find(*body, Part::BarbellBar).localToCharacter[1]));
        EXPECT_GT(std::abs(axis.x), 0.99f) << "the bar runs across the body";
    }
}

TEST(HumanoidRig, BarbellShowsOnlyWithEquipment) {
    HumanoidRig rig;
    const HumanoidPose pose = EvaluateHumanoidClip(HumanoidClip::Lift, 0.3f);
    const auto hasBar = [](const HumanoidBody& body) {
        return std::any_of(body.parts.begin(), body.parts.end(),
                           [](const HumanoidPart& p) { return p.id == Part::BarbellBar; });
    };
    // A new rig hides the barbell, and the same pose gains it once equipment is switched on: the
    // choice belongs to the rig, not to the clip.
    EXPECT_FALSE(hasBar(rig.Build(pose)));
    rig.SetEquipmentVisible(true);
    EXPECT_TRUE(hasBar(rig.Build(pose)));
}

TEST(HumanoidClip, CheerRaisesBothHandsAboveTheHead) {
    for (float t = 0.0f; t < 1.0f; t += 0.05f) {
        const HumanoidBody body = Build(HumanoidClip::Cheer, t);
        EXPECT_GT(Centre(body, Part::LeftHand).y, body.headTop.y) << "t " << t;
        EXPECT_GT(Centre(body, Part::RightHand).y, body.headTop.y) << "t " << t;
    }
}

TEST(HumanoidClip, EveryClipLoopsWithoutAJump) {
    for (HumanoidClip clip : kClips) {
        const HumanoidBody start = Build(clip, 0.0f);
        // 0.999 is just before the loop point, so the two poses are 0.001 of a cycle apart. A part
        // that moves 0.02 or more in that time would visibly jump at each repeat.
        const HumanoidBody end = Build(clip, 0.999f);
        // Both bodies come from the same rig settings, so equal indices mean the same part.
        for (size_t i = 0; i < start.parts.size(); ++i)
            EXPECT_LT(glm::distance(glm::vec3(start.parts[i].localToCharacter[3]),
                                    glm::vec3(end.parts[i].localToCharacter[3])),
                      0.02f)
                << HumanoidClipName(clip) << " part " << int(start.parts[i].id);
    }
}

TEST(HumanoidRig, MuscleThickensArmsShouldersAndChestOnly) {
    const HumanoidBody thin = Build(HumanoidClip::Idle, 0.0f, 0.0f);
    const HumanoidBody normal = Build(HumanoidClip::Idle, 0.0f, 100.0f);
    const HumanoidBody strong = Build(HumanoidClip::Idle, 0.0f, 120.0f);
    // One part of each kind that should grow, tested at 0, 100 and 120, so that growth must go on
    // beyond the normal figure.
    for (Part part : {Part::LeftUpperArm, Part::RightLowerArm, Part::LeftShoulder, Part::Torso}) {
        EXPECT_LT(Width(thin, part), Width(normal, part)) << int(part);
        EXPECT_LT(Width(normal, part), Width(strong, part)) << int(part);
    }
    // Legs and height must be equal at both extremes, since muscle is not meant to change the
    // stance.
    EXPECT_FLOAT_EQ(Width(thin, Part::LeftUpperLeg), Width(strong, Part::LeftUpperLeg));
    EXPECT_FLOAT_EQ(thin.headTop.y, strong.headTop.y);

    HumanoidRig rig;
    // Values outside 0..120 are clamped to the nearer end, so 500 gives 120 and -5 gives 0.
    rig.SetMuscle(500.0f);
    EXPECT_EQ(rig.Muscle(), 120.0f);
    rig.SetMuscle(-5.0f);
    EXPECT_EQ(rig.Muscle(), 0.0f);
}

TEST(HumanoidRig, GrowthScalesTheWholeFigureAboutTheFeet) {
    const HumanoidBody small = Build(HumanoidClip::Run, 0.3f, 100.0f, 1.0f);
    const HumanoidBody big = Build(HumanoidClip::Run, 0.3f, 100.0f, 2.5f);
    EXPECT_NEAR(big.headTop.y, 2.5f * small.headTop.y, 1e-4f);
    // Sole height must scale by the same 2.5 as the head. That holds only if the scaling is
    // centred on the ground, since a figure scaled about its middle would push its feet down.
    EXPECT_NEAR(std::min(Sole(big, Part::LeftFoot), Sole(big, Part::RightFoot)),
                2.5f * std::min(Sole(small, Part::LeftFoot), Sole(small, Part::RightFoot)), 1e-4f);
    EXPECT_NEAR(Width(big, Part::LeftUpperArm), 2.5f * Width(small, Part::LeftUpperArm), 1e-4f);
    EXPECT_LT(glm::distance(big.ropeAnchor, 2.5f * small.ropeAnchor), 1e-4f);
}

TEST(HumanoidRig, ColoursComeFromThePalette) {
    HumanoidPalette palette;
    // The four colours are all different, so a part that takes its colour from the wrong entry is
    // noticed.
    palette.skin = {0.9f, 0.7f, 0.5f};
    palette.shirt = {0.1f, 0.2f, 0.9f};
    palette.shorts = {0.3f, 0.1f, 0.4f};
    palette.shoes = {0.9f, 0.2f, 0.2f};
    const HumanoidBody body = HumanoidRig(palette).Build(EvaluateHumanoidClip(HumanoidClip::Idle, 0.0f));
    EXPECT_EQ(Find(body, Part::Torso).colour, palette.shirt);
    EXPECT_EQ(Find(body, Part::Pelvis).colour, palette.shorts);
    EXPECT_EQ(Find(body, Part::LeftFoot).colour, palette.shoes);
    EXPECT_EQ(Find(body, Part::Head).colour, palette.skin);
}

TEST(HumanoidClip, NamesRoundTrip) {
    for (HumanoidClip clip : kClips)
        EXPECT_EQ(HumanoidClipFromName(HumanoidClipName(clip)), clip);
    EXPECT_FALSE(HumanoidClipFromName("swim"));
}

// Parses the controller text for the tests below; the EXPECT prints the parser's message if the
// text is wrong.
std::shared_ptr<const AnimatorController> Controller(const char* text) {
    Result<AnimatorController> controller = ParseAnimatorController(nlohmann::json::parse(text), "test");
    EXPECT_TRUE(controller) << controller.ErrorMessage();
    return std::make_shared<AnimatorController>(std::move(*controller));
}

TEST(HumanoidAnimation, CheckNamesTheStateWithAnUnknownClip) {
    const auto controller = Controller(R"({"states": [{"name": "Idle", "clip": "idle", "length": 3},
                                                      {"name": "Swim", "clip": "swim", "length": 1}]})");
    // The controller itself parses, because a clip name is just text to it. Whether a humanoid
    // clip of that name exists is known only to this check, which reports the second state as
    // states[1].
    const Status status = CheckHumanoidClips(*controller);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.ErrorMessage().rfind("states[1].clip: 'swim' is not a humanoid clip", 0), 0u) << status.ErrorMessage();
}

TEST(HumanoidAnimation, CrossFadeMovesThePoseSmoothly) {
    const auto controller = Controller(R"({
      "parameters": [{"name": "cheer", "type": "bool"}],
      "states": [{"name": "Idle", "clip": "idle", "length": 3}, {"name": "Cheer", "clip": "cheer", "length": 0.8}],
      "transitions": [{"from": "Idle", "to": "Cheer", "duration": 0.25, "conditions": [{"parameter": "cheer"}]}]})");
    ASSERT_TRUE(CheckHumanoidClips(*controller));
    Animator animator(controller);
    const HumanoidRig rig;
    animator.Update(0.5f);
    animator.SetBool("cheer", true);
    // Taken before the first step of the fade, so a jump at its very start is measured too.
    glm::vec3 previous = Centre(rig.Build(SampleHumanoidPose(animator.Blend())), Part::LeftHand);
    float biggestStep = 0.0f;
    // The fade of 0.25 s takes 15 frames at 1/60 s, so 20 frames see it through and a little
    // beyond, and the step across its end is covered as well.
    for (int frame = 0; frame < 20; ++frame) {
        animator.Update(1.0f / 60.0f);
        const glm::vec3 hand = Centre(rig.Build(SampleHumanoidPose(animator.Blend())), Part::LeftHand);
        biggestStep = std::max(biggestStep, glm::distance(hand, previous));
        previous = hand;
    }
    EXPECT_EQ(animator.CurrentStateName(), "Cheer");
    EXPECT_FALSE(animator.IsInTransition());
    // 1.85 is about the height of the standing figure, so the hand is above where the head was.
    EXPECT_GT(previous.y, 1.85f) << "the hand ended up in the air";
    EXPECT_LT(biggestStep, 0.15f) << "a hand jumped between two frames";
}

} // namespace
} // namespace hh
