#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hh {

/// How a value was stored; the numbers are written into the save file, never renumber them.
enum class SaveKind : int { Int32 = 0, Int64 = 1, Bool = 2, Float = 3, String = 4 };

/// One stored value; the order of the alternatives follows SaveKind.
using SaveValue = std::variant<int32_t, int64_t, bool, float, std::string>;

/// The values of one root by key.
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

/// The kind a value is stored as.
SaveKind KindOf(const SaveValue& value);
/// "int32", "int64", "bool", "float" or "string", for messages.
std::string_view SaveKindName(SaveKind kind);

/// Either integer width, widened; nothing for the other kinds.
std::optional<int64_t> SaveValueAsInt64(const SaveValue& value);
/// Either integer width, saturated to the int32 range (never wrapped); nothing for the other kinds.
std::optional<int32_t> SaveValueAsInt32(const SaveValue& value);
std::optional<bool> SaveValueAsBool(const SaveValue& value);
std::optional<float> SaveValueAsFloat(const SaveValue& value);
std::optional<std::string> SaveValueAsString(const SaveValue& value);

} // namespace hh
