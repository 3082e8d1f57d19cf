#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"

namespace hh {

// Property reading shared by the UI component factories.

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

/// Reads an enum written by name; a missing key leaves `out` as it is.
template <class E, size_t N>
Status ReadEnum(const nlohmann::json& properties, std::string_view key, E& out, const EnumName<E> (&names)[N],
                const LoadContext& at) {
    auto it = properties.find(std::string(key));
    if (it == properties.end())
        return {};
    std::string expected;
    for (const auto& entry : names)
        expected += fmt::format("{}{}", expected.empty() ? "" : ", ", entry.name);
    if (!it->is_string())
        return at.Fail(key, fmt::format("expected one of {}", expected));
    const std::string value = it->get<std::string>();
    for (const auto& entry : names) {
        if (entry.name == value) {
            out = entry.value;
            return {};
        }
    }
    return at.Fail(key, fmt::format("unknown value '{}' (expected one of {})", value, expected));
}

/// RejectUnknownKeys over two key lists: a component's own and those of its base.
Status RejectUnknownKeys(const nlohmann::json& properties, std::initializer_list<std::string_view> own,
                         std::initializer_list<std::string_view> shared, const LoadContext& at);

/// Reads a number and fails unless it lies in min..max.
Status ReadInRange(const nlohmann::json& properties, std::string_view key, float& out, float min, float max,
                   const LoadContext& at);

/// The object at a path from `from`: names separated by "/", ".." for the parent; null when there is none.
GameObject* ResolveObjectPath(GameObject& from, std::string_view path);

/// Reads a path (relative to `from`) to an object that must carry a T, and once the whole template exists hands
/// that component to `assign`; fails naming the key when the path or the component is missing.
template <class T>
Status ReadComponentLink(const nlohmann::json& properties, std::string_view key, GameObject& from,
                         std::string_view what, const LoadContext& at, std::function<void(T&)> assign) {
    std::string path;
    if (Status s = ReadProperty(properties, key, path, at); !s)
        return s;
    auto it = properties.find(std::string(key));
    if (it == properties.end())
        return {};
    if (path.empty())
        return at.Fail(key, "expected a path to an object");
    // The link keeps only the place for its messages: holding `at` would make its list of links own itself.
    at.Defer([&from, path, key = std::string(key), what = std::string(what), file = at.File(), jsonPath = at.JsonPath(),
              assign = std::move(assign)](GameObject&) -> Status {
        const LoadContext place(file, jsonPath);
        GameObject* target = ResolveObjectPath(from, path);
        if (!target)
            return place.Fail(key, fmt::format("no object at '{}' from '{}'", path, from.Name()));
        T* component = target->GetComponent<T>();
        if (!component)
            return place.Fail(key, fmt::format("object '{}' has no {}", path, what));
        assign(*component);
        return {};
    });
    return {};
}

} // namespace hh
