/*
 * Fills a Map from its template's JSON. Configure checks the keys, reads the material arrays, then
 * hands each object path to LinkObjects with a callback that stores the resolved object in the
 * Map's fields. Errors travel back as a Status, and the LoadContext passed along tells where in
 * the template they arose.
 */
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "game/entities/Map.h"
#include "game/entities/TemplateLinks.h"
#include "game/entities/WeightSpawnerNormal.h"

namespace hh::game {
namespace {

// The callback holds out by reference, so the target must live until LinkObjects has run it;
// Configure passes the Map's own members. It also relies on receiving at least one object.
Status LinkTransform(const nlohmann::json& properties, const char* key, Transform*& out, const LoadContext& at) {
    return LinkObjects(properties, key, false, at, [&out](std::vector<GameObject*>& objects, const LoadContext&) {
        out = &objects[0]->GetTransform();
        return Status::Success();
    });
}

// Keeps the object rather than a mesh renderer, because painting later gathers the renderers of
// the object and its children.
Status LinkRenderer(const nlohmann::json& properties, const char* key, GameObject*& out, const LoadContext& at) {
    return LinkObjects(properties, key, false, at, [&out](std::vector<GameObject*>& objects, const LoadContext&) {
        out = objects[0];
        return Status::Success();
    });
}

Status ReadMaterial(const nlohmann::json& entry, Material& out, const LoadContext& at) {
    // A bare colour is wrapped as the "colour" of a new object, so both spellings go through the
    // same checks below.
    nlohmann::json properties = entry.is_object() ? entry : nlohmann::json{{"colour", entry}};
    if (Status s = RejectUnknownKeys(properties, {"colour", "emission"}, at); !s)
        return s;
    // Both start from the material's present values, so whatever ReadColor leaves alone stays as
    // it was.
    glm::vec4 colour(out.baseColour, 1.0f);
    glm::vec4 emission(out.emission, 1.0f);
    if (Status s = ReadColor(properties, "colour", colour, at); !s)
        return s;
    if (Status s = ReadColor(properties, "emission", emission, at); !s)
        return s;
    // Only three components are kept; a fourth one read from the JSON has no effect.
    out.baseColour = glm::vec3(colour);
    out.emission = glm::vec3(emission);
    return {};
}

Status ReadMaterials(const nlohmann::json& properties, const char* key, std::vector<Material>& out,
                     const LoadContext& at) {
    const auto it = properties.find(key);
    // A missing key, a value that is no array and an empty array all get the same error, so a
    // configured Map has at least one material of each sort.
    if (it == properties.end() || !it->is_array() || it->empty())
        return at.Fail(key, "needs a non-empty array of materials");
    // Cleared first, so reading again replaces the entries instead of adding to them.
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        Material material;
        // The child context names the entry: the third land material is reported under
        // "LandMaterials/2".
        if (Status s = ReadMaterial((*it)[i], material, at.Child(fmt::format("{}/{}", key, i))); !s)
            return s;
        out.push_back(material);
    }
    return {};
}

} // namespace

// A failure returns without undoing earlier steps, so a Map whose Configure failed may be partly
// filled and should not be used.
Status Map::Configure(const nlohmann::json& properties, const LoadContext& at) {
    // Catches misspelled keys, which matters most for the optional "PowerUpArea": a typo there
    // would otherwise just look like its absence.
    if (Status s = RejectUnknownKeys(properties,
                                     {"BornPoint", "FinishZone", "WorkoutZonePlayer", "WorkoutZonePartner",
                                      "BatteryZone", "NextLevelZone", "PartnerPositions", "WeightSpawners",
                                      "LandRenderer", "StairRenderer", "StairWallRenderer", "LandMaterials",
                                      "WallMaterials", "StairMaterials", "PowerUpArea"},
                                     at);
        !s)
        return s;
    // The braced list runs all three reads, in order, before the loop looks at a result; the first
    // failure in that order is the one returned.
    for (Status s : {ReadMaterials(properties, "LandMaterials", m_LandMaterials, at),
                     ReadMaterials(properties, "WallMaterials", m_WallMaterials, at),
                     ReadMaterials(properties, "StairMaterials", m_StairMaterials, at)})
        if (!s)
            return s;
    // SetUpMaterials takes one index from the land count and uses it on all three arrays. With 5
    // land and 3 wall materials, level 4 would read past the end of the walls.
    if (m_WallMaterials.size() != m_LandMaterials.size() || m_StairMaterials.size() != m_LandMaterials.size())
        return at.Fail("StairMaterials", fmt::format("the three material arrays differ in length ({}, {}, {}): one "
                                                     "entry per level of each is needed",
                                                     m_LandMaterials.size(), m_WallMaterials.size(),
                                                     m_StairMaterials.size()));
    // As with the materials, every link is requested before the first failure is returned.
    for (Status s : {LinkTransform(properties, "BornPoint", m_BornPoint, at),
                     LinkTransform(properties, "FinishZone", m_FinishZone, at),
                     LinkTransform(properties, "WorkoutZonePlayer", m_WorkoutZonePlayer, at),
                     LinkTransform(properties, "WorkoutZonePartner", m_WorkoutZonePartner, at),
                     LinkTransform(properties, "BatteryZone", m_BatteryZone, at),
                     LinkTransform(properties, "NextLevelZone", m_NextLevelZone, at),
                     LinkRenderer(properties, "StairRenderer", m_StairRenderer, at),
                     LinkRenderer(properties, "StairWallRenderer", m_StairWallRenderer, at)})
        if (!s)
            return s;
    // When the key is absent the pointer is left as it is, null on a new Map.
    if (properties.contains("PowerUpArea"))
        if (Status s = LinkTransform(properties, "PowerUpArea", m_PowerUpArea, at); !s)
            return s;
    if (Status s = LinkObjects(properties, "PartnerPositions", true, at,
                               [this](std::vector<GameObject*>& objects, const LoadContext&) {
                                   // The order in which the objects arrive becomes the partner
                                   // index.
                                   m_PartnerPositions.clear();
                                   for (GameObject* object : objects)
                                       m_PartnerPositions.push_back(&object->GetTransform());
                                   return Status::Success();
                               });
        !s)
        return s;
    // The position in this list is the index SetUpSpawners adds to the weight type id, so
    // reordering the paths changes which kind each area gets.
    if (Status s = LinkObjects(properties, "WeightSpawners", true, at,
                               [this](std::vector<GameObject*>& objects, const LoadContext& where) -> Status {
                                   m_WeightSpawners.clear();
                                   for (GameObject* object : objects) {
                                       auto* spawner = object->GetComponent<WeightSpawnerNormal>();
                                       // A null pointer must not enter the list, because
                                       // SetUpSpawners calls each spawner without a check.
                                       if (!spawner)
                                           return where.Fail("WeightSpawners",
                                                             fmt::format("'{}' has no WeightSpawnerNormal",
                                                                         object->Name()));
                                       m_WeightSpawners.push_back(spawner);
                                   }
                                   return Status::Success();
                               });
        !s)
        return s;
    return LinkObjects(properties, "LandRenderer", true, at,
                       [this](std::vector<GameObject*>& objects, const LoadContext& where) -> Status {
                           // Checked before objects[1] is read. The order matters too: slot 0 is
                           // painted with the wall material and slot 1 with the land one.
                           if (objects.size() != m_LandRenderer.size())
                               return where.Fail("LandRenderer", "needs two objects: the sides, then the top");
                           m_LandRenderer = {objects[0], objects[1]};
                           return Status::Success();
                       });
}

} // namespace hh::game
