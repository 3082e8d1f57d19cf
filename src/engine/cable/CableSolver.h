#pragma once
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/RibbonSource.h"

namespace hh {

class Cable;

/// Simulates the cables in its array once per fixed step, before physics steps, and draws them as lit ropes (the
/// scene renderer finds it like any render component). A cable is in the array at most once; a destroyed cable
/// leaves it by itself.
class CableSolver final : public Behaviour, public RibbonSource {
public:
    CableSolver() = default;
    ~CableSolver() override;

    /// The cables it simulates, in the order they joined.
    std::span<Cable* const> Cables() const { return m_Cables; }
    size_t CableCount() const { return m_Cables.size(); }
    bool Contains(const Cable& cable) const;
    /// Replaces the array: nulls are skipped, a cable listed twice is kept once, at its first place; cables left out
    /// leave, and a cable held by another solver moves here.
    void SetCables(std::span<Cable* const> cables);
    /// Appends the cable; false when it is already here.
    bool AddCable(Cable& cable);
    /// Takes the cable out, the others keeping their order; false when it was not here. Trigger handlers inside the
    /// physics step may call it.
    bool RemoveCable(Cable& cable);

    /// Constraint passes per step (4 to 8 hold the rope to a few per cent of its length).
    int Iterations() const { return m_Iterations; }
    void SetIterations(int iterations);
    /// Height no rope point sinks below (the ground), or none.
    const std::optional<float>& GroundHeight() const { return m_GroundHeight; }
    void SetGroundHeight(std::optional<float> height) { m_GroundHeight = height; }

    /// Moves every rope by one step of `dt` seconds and pulls their bodies; FixedUpdate calls it.
    void Step(float dt);

    /// Each cable as a smooth strip through its rope points.
    void AppendRibbons(RenderFrame& frame) override;

    /// JSON: {"iterations", "groundHeight"}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    void FixedUpdate() override;

    std::vector<Cable*> m_Cables;
    int m_Iterations = 6;
    std::optional<float> m_GroundHeight;
    RenderComponentTracker m_Tracker;
    std::vector<glm::vec3> m_Smooth; ///< scratch for drawing
};

} // namespace hh
