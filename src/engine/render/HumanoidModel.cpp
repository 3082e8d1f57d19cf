/*
 * Turns an animator's current blend into a posed body and then into mesh instances for the
 * renderer. Update only advances time; Body samples the pose and rebuilds the parts when they are
 * asked for, and the head, rope and mesh queries all go through it. A rebuild happens when the
 * blend differs from the one last built or when m_BodyStale is set, so code that changes the rig
 * must set that flag. The owner's transform is applied after the build, so moving the object costs
 * no rebuild.
 */
#include "engine/render/HumanoidModel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/HumanoidAnimation.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/render/MeshLibrary.h"

namespace hh {
namespace {

MeshId MeshOf(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Sphere: return MeshIdOf(BuiltinMesh::Sphere);
    case PrimitiveKind::Capsule: return MeshIdOf(BuiltinMesh::Capsule);
    case PrimitiveKind::RoundedBox: return MeshIdOf(BuiltinMesh::RoundedBox);
    case PrimitiveKind::Box: return MeshIdOf(BuiltinMesh::Box);
    case PrimitiveKind::Cylinder: return MeshIdOf(BuiltinMesh::Cylinder);
    }
    // Reached only by a value outside the listed kinds, which is then drawn as a box.
    return MeshIdOf(BuiltinMesh::Box);
}

Status ReadPalette(const nlohmann::json& properties, const LoadContext& at, const HumanoidPaletteTable& palettes,
                   HumanoidRig& rig) {
    std::string name;
    // Returns the read error, or success when no palette is named, which leaves the rig's colours
    // as they are.
    if (Status s = ReadProperty(properties, "palette", name, at); !s || name.empty())
        return s;
    const HumanoidPalette* palette = palettes.Find(name);
    if (!palette)
        return at.Fail("palette", fmt::format("unknown palette '{}' (one of {})", name, palettes.NameList()));
    rig.SetPalette(*palette);
    return {};
}

Status ReadParameters(const nlohmann::json& properties, const LoadContext& at, Animator& animator) {
    auto it = properties.find("parameters");
    if (it == properties.end())
        return {};
    if (!it->is_object())
        return at.Fail("parameters", "expected an object of parameter name to value");
    const LoadContext parametersAt = at.Child("parameters");
    const AnimatorController& controller = animator.Controller();
    for (const auto& [name, value] : it->items()) {
        // Looking the name up first turns a misspelt parameter into a load error, and gives the
        // type that the value is checked against.
        const int index = controller.FindParameter(name);
        if (index == AnimatorController::kNone)
            return parametersAt.Fail(name, "the controller has no such parameter");
        switch (controller.Parameters()[size_t(index)].type) {
        case AnimatorParameterType::Bool:
            if (!value.is_boolean())
                return parametersAt.Fail(name, "expected true or false");
            animator.SetBool(name, value.get<bool>());
            break;
        case AnimatorParameterType::Trigger:
            if (!value.is_boolean())
                return parametersAt.Fail(name, "expected true (sets the trigger) or false");
            // False is accepted but does nothing; it does not clear a trigger that is already set.
            if (value.get<bool>())
                animator.SetTrigger(name);
            break;
        case AnimatorParameterType::Float:
            if (!value.is_number())
                return parametersAt.Fail(name, "expected a number");
            animator.SetFloat(name, value.get<float>());
            break;
        case AnimatorParameterType::Int:
            // A value written as 2.0 is refused here, while a Float parameter accepts both 2 and
            // 2.0.
            if (!value.is_number_integer())
                return parametersAt.Fail(name, "expected an integer");
            animator.SetInteger(name, value.get<int>());
            break;
        }
    }
    return {};
}

} // namespace

HumanoidModel::HumanoidModel() : m_Animator(HumanoidControllerLibrary::StandIdle()) {
    // The lambda looks at m_EventListener when an event fires, so a listener set later still
    // receives it, and without one the event is dropped. It captures this, so the model must stay
    // at its address.
    m_Animator.SetEventListener([this](std::string_view event) {
        if (m_EventListener)
            m_EventListener(event);
    });
}

Status HumanoidModel::Configure(const nlohmann::json& properties, const LoadContext& at,
                                HumanoidControllerLibrary& controllers, const HumanoidPaletteTable& palettes) {
    if (Status s = RejectUnknownKeys(properties,
                                     {"controller", "palette", "muscle", "growth", "equipment", "castsShadow",
                                      "parameters", "state", "stateTime"},
                                     at);
        !s)
        return s;
    std::string controllerPath;
    if (Status s = ReadProperty(properties, "controller", controllerPath, at); !s)
        return s;
    if (controllerPath.empty())
        controllerPath = controllers.DefaultController();
    // The controller comes first: parameters and state are looked up in it, and SetController
    // replaces the animator along with anything set on it before.
    if (!controllerPath.empty()) {
        auto controller = controllers.Load(controllerPath);
        if (!controller)
            return at.Fail("controller", controller.ErrorMessage());
        SetController(*controller);
    }
    // Start from the rig's current values, since they are written back below whether or not the
    // properties name them.
    float muscle = m_Rig.Muscle(), growth = m_Rig.Growth(), stateTime = 0.0f;
    bool equipment = m_Rig.EquipmentVisible();
    std::string state;
    // All seven reads run before the first status is checked, and the earliest failure in this
    // order is reported. By then the palette may already be applied to the rig, so a failed call
    // can leave part of its changes behind.
    for (Status s : {ReadPalette(properties, at, palettes, m_Rig), ReadProperty(properties, "muscle", muscle, at),
                     ReadProperty(properties, "growth", growth, at),
                     ReadProperty(properties, "equipment", equipment, at),
                     ReadProperty(properties, "castsShadow", m_CastsShadow, at),
                     ReadProperty(properties, "state", state, at),
                     ReadProperty(properties, "stateTime", stateTime, at)})
        if (!s)
            return s;
    if (muscle < 0.0f || muscle > HumanoidRig::kMaxMuscle)
        return at.Fail("muscle", fmt::format("must be within 0..{}", HumanoidRig::kMaxMuscle));
    // Negating the comparison makes NaN fail too; the second test rejects infinity.
    if (!(growth > 0.0f) || !std::isfinite(growth))
        return at.Fail("growth", "must be above 0");
    m_Rig.SetMuscle(muscle);
    m_Rig.SetGrowth(growth);
    m_Rig.SetEquipmentVisible(equipment);
    if (Status s = ReadParameters(properties, at, m_Animator); !s)
        return s;
    if (!state.empty()) {
        if (m_Animator.Controller().FindState(state) == AnimatorController::kNone)
            return at.Fail("state", fmt::format("the controller has no state '{}'", state));
        // The start time is used only together with a state; on its own it has no effect.
        m_Animator.Play(state, stateTime);
    }
    // The rig was changed directly above, not through the setters that mark the body stale.
    m_BodyStale = true;
    return {};
}

void HumanoidModel::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Animator = Animator(std::move(controller));
    // The new Animator starts without a listener, so the forwarding set up in the constructor has
    // to be repeated.
    m_Animator.SetEventListener([this](std::string_view event) {
        if (m_EventListener)
            m_EventListener(event);
    });
    m_BodyStale = true;
}

void HumanoidModel::SetPalette(const HumanoidPalette& palette) {
    m_Rig.SetPalette(palette);
    m_BodyStale = true;
}

void HumanoidModel::SetMuscle(float weight) {
    m_Rig.SetMuscle(weight);
    m_BodyStale = true;
}

void HumanoidModel::SetGrowth(float scale) {
    m_Rig.SetGrowth(scale);
    m_BodyStale = true;
}

void HumanoidModel::SetEquipmentVisible(bool visible) {
    m_Rig.SetEquipmentVisible(visible);
    m_BodyStale = true;
}

void HumanoidModel::Update() { m_Animator.Update(Time().DeltaTime()); }

// Compares exactly, without a tolerance: a paused animator gives identical numbers and keeps its
// body, while the smallest step forces a rebuild. Entries past count are ignored.
bool HumanoidModel::BlendChanged(const AnimatorBlend& blend) const {
    if (blend.count != m_BuiltBlend.count)
        return true;
    for (int i = 0; i < blend.count; ++i) {
        const ClipPlayback& a = blend.clips[size_t(i)];
        const ClipPlayback& b = m_BuiltBlend.clips[size_t(i)];
        if (a.clip != b.clip || a.normalizedTime != b.normalizedTime || a.weight != b.weight)
            return true;
    }
    return false;
}

// The reference points at a member that the next rebuild overwrites, so copy what must outlive it.
// Repeated calls with an unchanged blend build only once.
const HumanoidBody& HumanoidModel::Body() {
    // The animator can be played or stepped from anywhere; what it blends now decides whether to rebuild.
    const AnimatorBlend blend = m_Animator.Blend();
    if (m_BodyStale || BlendChanged(blend)) {
        m_Rig.Build(SampleHumanoidPose(blend), m_Body);
        m_BuiltBlend = blend;
        m_BodyStale = false;
    }
    return m_Body;
}

glm::vec3 HumanoidModel::HeadTopWorld() {
    // The body's points are in character space; the owner's transform takes them to the world, so
    // the model must be attached to an object.
    const glm::vec3 local = Body().headTop;
    return Owner().GetTransform().TransformPoint(local);
}

glm::vec3 HumanoidModel::RopeAnchorWorld() {
    const glm::vec3 local = Body().ropeAnchor;
    return Owner().GetTransform().TransformPoint(local);
}

// Adds to the list without clearing it, so several models can fill the same one.
void HumanoidModel::AppendMeshes(std::vector<MeshInstance>& out) {
    const HumanoidBody& body = Body();
    const glm::mat4 world = Owner().GetTransform().LocalToWorld();
    for (const HumanoidPart& part : body.parts) {
        MeshInstance instance;
        instance.mesh = MeshOf(part.kind);
        // Applied right to left: the part is placed within the character first, then the character
        // in the world.
        instance.world = world * part.localToCharacter;
        // The palettes' values are display colours picked by eye (their navy shorts read navy only so), which is
        // what materials take.
        instance.material.baseColour = part.colour;
        instance.castsShadow = m_CastsShadow;
        out.push_back(instance);
    }
}

} // namespace hh
