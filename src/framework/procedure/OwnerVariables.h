#pragma once
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Assert.h"

namespace hh::fw {

/// The value types a procedure owner variable may hold.
template <class T>
concept OwnerVariableType = std::same_as<T, int32_t> || std::same_as<T, uint8_t> || std::same_as<T, bool> ||
                            std::same_as<T, float> || std::same_as<T, std::string> || std::same_as<T, int64_t>;

/// Named, typed variables shared by every procedure of a state machine ("NextSceneId" → int32).
class OwnerVariables {
public:
    using Value = std::variant<int32_t, uint8_t, bool, float, std::string, int64_t>;

    /// Stores the value, replacing whatever the name held (of any type).
    template <OwnerVariableType T>
    void Set(std::string_view name, T value) {
        m_Values.insert_or_assign(std::string(name), Value(std::move(value)));
    }

    /// The value, or nothing when the name holds none. Reading it as another type than stored is a bug.
    template <OwnerVariableType T>
    std::optional<T> Get(std::string_view name) const {
        auto it = m_Values.find(name);
        if (it == m_Values.end())
            return std::nullopt;
        const T* value = std::get_if<T>(&it->second);
        HH_ASSERT(value, "owner variable read as a different type than it was stored with");
        return *value;
    }

    bool Has(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
    /// False when the name held nothing.
    bool Remove(std::string_view name) {
        auto it = m_Values.find(name);
        if (it == m_Values.end())
            return false;
        m_Values.erase(it);
        return true;
    }
    size_t Count() const { return m_Values.size(); }

private:
    std::map<std::string, Value, std::less<>> m_Values;
};

} // namespace hh::fw
