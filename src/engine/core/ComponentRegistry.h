#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"

namespace hh {

class Component;
class GameObject;

/// Where in which file a component's properties come from, for error messages, plus links resolved after the
/// whole template is built (a component may refer to another object of the template by path).
class LoadContext {
public:
    LoadContext(std::string file, std::string jsonPath) : m_File(std::move(file)), m_JsonPath(std::move(jsonPath)) {}

    const std::string& File() const { return m_File; }
    const std::string& JsonPath() const { return m_JsonPath; }
    /// "file: /objects/0/components/1/fov: message"
    Error Fail(std::string_view key, std::string_view message) const;
    LoadContext Child(std::string_view key) const;

    /// Runs once every object of the template exists; the root is the template's first root object.
    void Defer(std::function<Status(GameObject& root)> link) const;
    std::vector<std::function<Status(GameObject&)>>& DeferredLinks() const { return *m_Links; }
    void ShareLinks(const LoadContext& other) { m_Links = other.m_Links; }

private:
    std::string m_File;
    std::string m_JsonPath;
    std::shared_ptr<std::vector<std::function<Status(GameObject&)>>> m_Links =
        std::make_shared<std::vector<std::function<Status(GameObject&)>>>();
};

/// Builds components by type name from their JSON properties; each layer registers its own types.
class ComponentRegistry {
public:
    /// Adds the component to the object and applies the properties, or fails naming the property.
    using Factory = std::function<Status(GameObject& object, const nlohmann::json& properties, const LoadContext& at)>;

    void Register(std::string typeName, Factory factory);
    /// Registers a component type built by default construction then configured from its properties.
    template <class T>
    void RegisterType(std::string typeName,
                      std::function<Status(T& component, const nlohmann::json& properties, const LoadContext& at)>
                          configure);
    bool Has(std::string_view typeName) const;
    const Factory* Find(std::string_view typeName) const;

private:
    std::unordered_map<std::string, Factory> m_Factories;
};

} // namespace hh

#include "engine/core/GameObject.h"

namespace hh {

template <class T>
void ComponentRegistry::RegisterType(
    std::string typeName, std::function<Status(T& component, const nlohmann::json& properties, const LoadContext& at)>
                              configure) {
    Register(std::move(typeName),
             [configure = std::move(configure)](GameObject& object, const nlohmann::json& properties,
                                                const LoadContext& at) -> Status {
                 T& component = object.AddComponent<T>();
                 return configure ? configure(component, properties, at) : Status::Success();
             });
}

} // namespace hh
