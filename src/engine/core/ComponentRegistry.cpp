/*
 * Builds load errors that carry file and JSON path, and keeps component factories by type name.
 */
#include "engine/core/ComponentRegistry.h"

#include <fmt/format.h>

namespace hh {

Error LoadContext::Fail(std::string_view key, std::string_view message) const {
    // An empty key blames the value at the current path itself, shown as "/" at the root.
    if (key.empty())
        return Error{fmt::format("{}: {}: {}", m_File, m_JsonPath.empty() ? "/" : m_JsonPath, message)};
    return Error{fmt::format("{}: {}/{}: {}", m_File, m_JsonPath, key, message)};
}

LoadContext LoadContext::Child(std::string_view key) const {
    LoadContext child(m_File, fmt::format("{}/{}", m_JsonPath, key));
    // Passed on so that links deferred by nested contexts join the parent's.
    child.m_Links = m_Links;
    return child;
}

void LoadContext::Defer(std::function<Status(GameObject& root)> link) const { m_Links->push_back(std::move(link)); }

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its factory.
    m_Factories[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) const { return Find(typeName) != nullptr; }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = m_Factories.find(std::string(typeName));
    return it == m_Factories.end() ? nullptr : &it->second;
}

} // namespace hh
