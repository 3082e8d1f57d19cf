#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/HumanoidPalette.h"
#include "engine/anim/HumanoidPose.h"
#include "engine/anim/PrimitiveKind.h"

namespace hh {

/// The pieces the humanoid is built from. Left is the character's own left (+x).
enum class HumanoidPartId {
    Pelvis,
    Torso,
    Head,
    Hair,
    LeftEye,
    RightEye,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    BarbellBar,
    BarbellLeftPlate,
    BarbellRightPlate,
};

/// One primitive to draw: the unit shape of `kind` placed by `localToCharacter`.
struct HumanoidPart {
    HumanoidPartId id;
    PrimitiveKind kind;
    glm::mat4 localToCharacter;
    glm::vec3 colour;
};

/// A built figure in character space: feet on y = 0, facing +z.
struct HumanoidBody {
    std::vector<HumanoidPart> parts;
    glm::mat4 leftHand{1.0f};  ///< Palm frame: where a held object's origin goes.
    glm::mat4 rightHand{1.0f};
    glm::vec3 ropeAnchor{0.0f}; ///< Between the hands; a dragged cable starts here.
    glm::vec3 headTop{0.0f};    ///< Top of the head; a title floats above it.
};

/// The stylised humanoid: turns a pose into coloured primitives, about 1.85 tall at growth 1.
class HumanoidRig {
public:
    static constexpr float kNormalMuscle = 100.0f;
    static constexpr float kMaxMuscle = 120.0f;

    explicit HumanoidRig(const HumanoidPalette& palette = {}) : m_Palette(palette) {}

    void SetPalette(const HumanoidPalette& palette) { m_Palette = palette; }
    const HumanoidPalette& Palette() const { return m_Palette; }

    /// Body-shape weight, clamped to 0..120: thickens arms, shoulders and chest; 100 is normal.
    void SetMuscle(float weight);
    float Muscle() const { return m_Muscle; }

    /// Uniform scale of the whole figure about its feet; must be above 0.
    void SetGrowth(float scale);
    float Growth() const { return m_Growth; }

    /// Shows the barbell across the hands (while working out).
    void SetEquipmentVisible(bool visible) { m_Equipment = visible; }
    bool EquipmentVisible() const { return m_Equipment; }

    /// Builds the figure into `body`, reusing its storage.
    void Build(const HumanoidPose& pose, HumanoidBody& body) const;
    HumanoidBody Build(const HumanoidPose& pose) const;

private:
    HumanoidPalette m_Palette;
    float m_Muscle = kNormalMuscle;
    float m_Growth = 1.0f;
    bool m_Equipment = false;
};

} // namespace hh
