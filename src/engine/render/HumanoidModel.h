#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidPaletteTable.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/HumanoidControllerLibrary.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/RenderFrame.h"

namespace hh {

/// The animated stylised character: an animator stepped by game time drives a humanoid rig whose parts are
/// drawn as mesh instances under the object's transform (feet on the object's origin, facing its +z).
///
/// JSON: {"type": "HumanoidModel", "controller": "GameMain/Animators/Humanoid.json", "palette": "player",
///        "muscle": 100, "growth": 1, "equipment": false, "castsShadow": true,
///        "parameters": {"isRunning": true}, "state": "Run", "stateTime": 0.25}
/// "palette" names a palette of the registered table; "parameters" sets animator parameters (true sets a
/// trigger); "state" starts in that state at normalised "stateTime". Without "controller" the library's default
/// one plays, and without that the model stands idle.
class HumanoidModel : public Behaviour {
public:
    using EventListener = std::function<void(std::string_view event)>;

    HumanoidModel();

    /// Reads the JSON properties above, loading the controller through the library; errors name the file and
    /// the JSON path of the bad key.
    Status Configure(const nlohmann::json& properties, const LoadContext& at, HumanoidControllerLibrary& controllers,
                     const HumanoidPaletteTable& palettes);

    /// Replaces the state machine; parameters start at their defaults and the default state plays.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    Animator& GetAnimator() { return m_Animator; }
    const Animator& GetAnimator() const { return m_Animator; }

    void SetPalette(const HumanoidPalette& palette);
    const HumanoidPalette& Palette() const { return m_Rig.Palette(); }
    /// Body-shape weight 0..120, 100 normal (see HumanoidRig::SetMuscle).
    void SetMuscle(float weight);
    /// Uniform scale about the feet; above 0.
    void SetGrowth(float scale);
    /// Shows the barbell across the hands.
    void SetEquipmentVisible(bool visible);
    const HumanoidRig& Rig() const { return m_Rig; }
    bool CastsShadow() const { return m_CastsShadow; }
    void SetCastsShadow(bool casts) { m_CastsShadow = casts; }

    /// Called with each animation event the animator crosses ("BackSquatComplete"), after its update.
    void SetEventListener(EventListener listener) { m_EventListener = std::move(listener); }

    /// The figure for what the animator plays now, in the object's local space; rebuilt only when it changed.
    const HumanoidBody& Body();
    /// Top of the head in world space (a title floats above it).
    glm::vec3 HeadTopWorld();
    /// Between the hands in world space (a dragged cable starts here).
    glm::vec3 RopeAnchorWorld();

    /// Adds one mesh instance per body part, placed by the object's transform.
    void AppendMeshes(std::vector<MeshInstance>& out);

protected:
    /// Steps the animator by the frame's scaled delta time.
    void Update() override;

private:
    bool BlendChanged(const AnimatorBlend& blend) const;

    Animator m_Animator;
    HumanoidRig m_Rig;
    HumanoidBody m_Body;
    AnimatorBlend m_BuiltBlend;
    bool m_BodyStale = true;
    bool m_CastsShadow = true;
    EventListener m_EventListener;
    RenderComponentTracker m_Tracker;
};

} // namespace hh
