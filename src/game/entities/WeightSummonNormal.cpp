/*
 * Sets up a summon point in two steps: Configure reads the weight kind and loads the model
 * template, then Awake builds the trigger box, the record and the model from them. Configure has
 * to come first, because Awake reads both values once and does not look at them again.
 */
#include "game/entities/WeightSummonNormal.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "framework/ResourceManager.h"
#include "game/common/EntitySerialId.h"
#include "game/common/AssetUtility.h"

namespace hh::game {

void WeightSummonNormal::Awake() {
    auto& box = Owner().AddComponent<BoxCollider>();
    box.SetSize(glm::vec3(BoxSize));
    box.SetTrigger(true);
    m_WeightSummonData = std::make_shared<game::WeightSummonData>(EntitySerialId::Next(), SummonTypeId, m_WeightTypeId);
    m_WeightSummonData->SetPosition(GetTransform().Position());
    if (!m_WeightTemplate)
        return;
    auto model = m_WeightTemplate->Instantiate(GetWorld(), &Owner());
    // A model that cannot be instantiated is logged and Model() stays null; the box and the record
    // made above remain in use.
    if (!model) {
        Log::Error("weight summon point '{}': {}", Owner().Name(), model.ErrorMessage());
        return;
    }
    m_Model = *model;
    m_Model->GetTransform().SetPosition(GetTransform().Position());
}

Status WeightSummonNormal::Configure(const nlohmann::json& properties, const LoadContext& at,
                                     const fw::ResourceManager& resources) {
    std::string templateName;
    for (Status s : {RejectUnknownKeys(properties, {"weightTypeId", "weightTemplate"}, at),
                     ReadProperty(properties, "weightTypeId", m_WeightTypeId, at),
                     ReadProperty(properties, "weightTemplate", templateName, at)})
        if (!s)
            return s;
    // The template is optional: without a name the weight kind is still taken over and nothing is
    // loaded.
    if (templateName.empty())
        return {};
    const std::string assetName = AssetUtility::GetEntityAsset(templateName);
    // The name comes from scene data, so the resulting path is checked before any file is opened.
    if (!resources.IsInsideRoot(assetName))
        return at.Fail("weightTemplate", "names a file outside the asset folder");
    auto loaded = ObjectTemplate::Load(resources.PathOf(assetName));
    if (!loaded)
        return at.Fail("weightTemplate", loaded.ErrorMessage());
    m_WeightTemplate = std::move(*loaded);
    return {};
}

} // namespace hh::game
