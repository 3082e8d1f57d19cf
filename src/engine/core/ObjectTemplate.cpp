/*
 * Turns JSON descriptions into trees of live objects in a world. Load and Parse check only the
 * outer shape and keep the root descriptions; keys, layers and component types are checked when a
 * tree is built, as layers and types need the world's tables. InstantiateAll calls BuildObject for
 * the roots beneath an inactive holder, runs the deferred links, and only then moves the roots to
 * their real parent, which lets behaviours wake. On failure, destroying the holder removes what
 * was built.
 */
#include "engine/core/ObjectTemplate.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/World.h"

namespace hh {
namespace {

// Builds one object and, by recursion, its children. An error can leave a partly built object in
// the world, so the caller has to dispose of it, here by destroying the holder above it.
Status BuildObject(World& world, const nlohmann::json& description, GameObject* parent, const LoadContext& at,
                   GameObject*& built) {
    if (Status s = RejectUnknownKeys(description,
                                     {"name", "active", "layer", "position", "rotation", "scale", "components",
                                      "children"},
                                     at);
        !s)
        return s;
    std::string name;
    if (Status s = ReadProperty(description, "name", name, at); !s)
        return s;
    if (name.empty())
        return at.Fail("name", "every object needs a non-empty name");

    GameObject& object = world.CreateObject(name, parent);
    built = &object;

    bool active = true;
    std::string layer = "Default";
    glm::vec3 position(0.0f), scale(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // All five reads run before the loop starts, and the first failure in this order is the one
    // returned. Missing keys keep the defaults above.
    for (Status s : {ReadProperty(description, "active", active, at), ReadProperty(description, "layer", layer, at),
                     ReadProperty(description, "position", position, at),
                     ReadRotation(description, "rotation", rotation, at),
                     ReadProperty(description, "scale", scale, at)})
        if (!s)
            return s;
    const int layerId = world.Layers().NameToLayer(layer);
    if (layerId < 0)
        return at.Fail("layer", fmt::format("unknown layer '{}'", layer));
    object.SetLayer(layerId);
    // Sets the object's own flag; the inactive holder above keeps the effective state off, so no
    // hook runs yet.
    object.SetActive(active);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);

    if (auto it = description.find("components"); it != description.end()) {
        if (!it->is_array())
            return at.Fail("components", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const LoadContext componentAt = at.Child(fmt::format("components/{}", i));
            const nlohmann::json& component = (*it)[i];
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
                return componentAt.Fail("type", "every component needs a string \"type\"");
            const std::string type = component["type"].get<std::string>();
            const ComponentRegistry::Factory* factory = world.Registry().Find(type);
            if (!factory)
                return componentAt.Fail("type", fmt::format("unknown component type '{}'", type));
            // Components are added in array order and before this object's children exist, so a
            // factory that needs a child or a later component has to use Defer.
            if (Status s = (*factory)(object, component, componentAt); !s)
                return s;
        }
    }

    if (auto it = description.find("children"); it != description.end()) {
        if (!it->is_array())
            return at.Fail("children", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            GameObject* child = nullptr;
            if (Status s = BuildObject(world, (*it)[i], &object, at.Child(fmt::format("children/{}", i)), child); !s)
                return s;
        }
    }
    return {};
}

} // namespace

Result<ObjectTemplate> ObjectTemplate::Load(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text)
        return text.TakeError();
    return Parse(*text, file.string());
}

Result<ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string fileName) {
    auto json = ParseJson(text, fileName);
    if (!json)
        return json.TakeError();
    ObjectTemplate result;
    result.m_FileName = std::move(fileName);
    if (json->is_object() && json->contains("objects")) {
        const nlohmann::json& objects = (*json)["objects"];
        if (!objects.is_array())
            return Error{fmt::format("{}: /objects: expected an array of objects", result.m_FileName)};
        result.m_Roots.assign(objects.begin(), objects.end());
        // This prefix makes an error in the second root read "/objects/1/..."; for a file holding
        // a single object the prefix stays empty.
        result.m_RootsPath = "/objects";
    } else if (json->is_object()) {
        result.m_Roots.push_back(std::move(*json));
    } else {
        return Error{fmt::format("{}: /: expected an object or {{\"objects\": [...]}}", result.m_FileName)};
    }
    return result;
}

Result<GameObject*> ObjectTemplate::Instantiate(World& world, GameObject* parent) const {
    if (m_Roots.empty())
        return Error{fmt::format("{}: holds no object", m_FileName)};
    // Every root is built, so a mistake in a later one fails this call too. Success gives one
    // pointer per description, so index 0 exists.
    auto all = InstantiateAll(world, parent);
    if (!all)
        return all.TakeError();
    // A template instantiates only its first root; drop any other.
    for (size_t i = 1; i < all->size(); ++i)
        world.Destroy(*(*all)[i]);
    return (*all)[0];
}

Result<std::vector<GameObject*>> ObjectTemplate::InstantiateAll(World& world, GameObject* parent) const {
    // Build under an inactive holder so no behaviour wakes before the tree is whole.
    GameObject& holder = world.CreateObject("[Loading " + m_FileName + "]");
    holder.SetActive(false);
    std::vector<GameObject*> roots;
    LoadContext rootsAt(m_FileName, m_RootsPath);
    Status status;
    for (size_t i = 0; i < m_Roots.size() && status; ++i) {
        LoadContext at = m_RootsPath.empty() ? rootsAt : rootsAt.Child(fmt::format("{}", i));
        GameObject* root = nullptr;
        status = BuildObject(world, m_Roots[i], &holder, at, root);
        if (root)
            roots.push_back(root);
    }
    if (status) {
        // Runs while the holder is still inactive, so links are in place before behaviours wake. A
        // link gets the first root even if a later root registered it.
        for (auto& link : rootsAt.DeferredLinks()) {
            status = link(*roots.front());
            if (!status)
                break;
        }
    }
    // Links may hold copies of the context, and so the list itself: clear it to break that cycle.
    rootsAt.DeferredLinks().clear();
    if (!status) {
        world.Destroy(holder);
        return Error{status.ErrorMessage()};
    }
    // Has to come before the holder is destroyed, or the roots would go with it. Roots move in
    // file order, so behaviours of the first may wake while the second is still under the holder.
    for (GameObject* root : roots)
        root->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false);
    world.Destroy(holder);
    return roots;
}

} // namespace hh
