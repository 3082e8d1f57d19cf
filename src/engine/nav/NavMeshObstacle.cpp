/*
 * Reads and checks an obstacle's size, and registers it with the world's Navigation while it is
 * enabled. Position and velocity are not sent from here: Navigation samples them in its own
 * update.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/JsonProperties.h"
#include "engine/nav/Navigation.h"

namespace hh {

Status NavMeshObstacle::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"radius", "height"}, at); !s)
        return s;
    for (Status s : {ReadProperty(properties, "radius", m_Radius, at), ReadProperty(properties, "height", m_Height, at)})
        if (!s)
            return s;
    for (auto [key, value] : {std::pair{"radius", m_Radius}, {"height", m_Height}})
        if (!(value > 0.0f))
            return at.Fail(key, "must be above 0");
    return {};
}

// Joining only lists the obstacle; it gets its crowd slot in the next Navigation::UpdateObstacles.
void NavMeshObstacle::OnEnable() {
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        navigation->Join(*this);
}

void NavMeshObstacle::OnDisable() {
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        navigation->Leave(*this);
}

} // namespace hh
