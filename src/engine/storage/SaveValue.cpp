/*
 * Ties the alternatives of a stored value to their kind numbers and reads values back by type. The
 * compile-time checks let KindOf() use the variant's index as the kind directly. A read of the
 * wrong kind gives nothing instead of converting; only the two integer widths stand in for each
 * other.
 */
#include "engine/storage/SaveValue.h"

#include <algorithm>
#include <limits>

namespace hh {

// Reordering SaveValue or renumbering a kind fails the build here instead of mislabelling saved
// values. Nothing checks the number of alternatives, so a new kind needs its own line.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(SaveKind::Int32), SaveValue>, int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(SaveKind::Int64), SaveValue>, int64_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(SaveKind::Bool), SaveValue>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(SaveKind::Float), SaveValue>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(SaveKind::String), SaveValue>, std::string>);

SaveKind KindOf(const SaveValue& value) { return static_cast<SaveKind>(value.index()); }

std::string_view SaveKindName(SaveKind kind) {
    switch (kind) {
    case SaveKind::Int32: return "int32";
    case SaveKind::Int64: return "int64";
    case SaveKind::Bool: return "bool";
    case SaveKind::Float: return "float";
    case SaveKind::String: return "string";
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    return "unknown";
}

std::optional<int64_t> SaveValueAsInt64(const SaveValue& value) {
    if (const auto* narrow = std::get_if<int32_t>(&value))
        return *narrow;
    if (const auto* wide = std::get_if<int64_t>(&value))
        return *wide;
    return std::nullopt;
}

std::optional<int32_t> SaveValueAsInt32(const SaveValue& value) {
    std::optional<int64_t> wide = SaveValueAsInt64(value);
    if (!wide)
        return std::nullopt;
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
    // The clamp runs in 64 bits before narrowing: 3000000000 becomes 2147483647, where a bare cast
    // would wrap to -1294967296.
    return static_cast<int32_t>(std::clamp(*wide, kLowest, kHighest));
}

std::optional<bool> SaveValueAsBool(const SaveValue& value) {
    // The match is on the exact type, so a stored int32 of 1 is not read as true.
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    return std::nullopt;
}

std::optional<float> SaveValueAsFloat(const SaveValue& value) {
    if (const auto* number = std::get_if<float>(&value))
        return *number;
    return std::nullopt;
}

std::optional<std::string> SaveValueAsString(const SaveValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return std::nullopt;
}

} // namespace hh
