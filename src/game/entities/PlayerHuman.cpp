/*
 * Forwards the animation event that ends a workout repetition to a settable callback, passes the
 * body shape on to the model and loads the equipment list from JSON.
 */
#include "game/entities/PlayerHuman.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/render/HumanoidModel.h"
#include "game/entities/TemplateLinks.h"

namespace hh::game {

// The callback is read when the event fires, not here, so it may be set or replaced after Awake;
// other events are ignored, and without a HumanoidModel nothing listens.
void PlayerHuman::Awake() {
    if (auto* model = Owner().GetComponent<HumanoidModel>())
        model->SetEventListener([this](std::string_view event) {
            if (event == BackSquatCompleteEvent)
                BackSquatComplete();
        });
}

void PlayerHuman::BackSquatComplete() {
    if (m_OnBackSquatComplete)
        m_OnBackSquatComplete();
}

void PlayerHuman::SetBodyShapeWeight(int32_t value) {
    if (auto* model = Owner().GetComponent<HumanoidModel>())
        model->SetMuscle(static_cast<float>(value));
}

Status PlayerHuman::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"WorkoutEquipments"}, at); !s)
        return s;
    return LinkObjects(
        properties, "WorkoutEquipments", true, at,
        [this](std::vector<GameObject*>& objects, const LoadContext&) {
            m_WorkoutEquipments = objects;
            return Status::Success();
        },
        true);
}

} // namespace hh::game
