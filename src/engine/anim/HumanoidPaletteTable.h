#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/HumanoidPalette.h"
#include "engine/core/Result.h"

namespace hh {

/// Character palettes by name, as models name them ("palette": "player").
///
/// JSON: {"player": {"skin": [1, 0.8, 0.64], "hair": [...], "eyes": [...], "shirt": [...], "shorts": [...],
///                   "shoes": [...], "bar": [...], "plates": [...]}, ...}; every colour is required.
class HumanoidPaletteTable {
public:
    /// Adds or replaces the palette of that name.
    void Add(std::string name, const HumanoidPalette& palette);
    /// The palette of that name, or null.
    const HumanoidPalette* Find(std::string_view name) const;
    /// The names, sorted and comma-separated, for error messages; "none" when empty.
    std::string NameList() const;

    /// Reads a table from its JSON form; errors start with `source` and give the JSON path.
    static Result<HumanoidPaletteTable> Parse(const nlohmann::json& json, std::string_view source);
    /// Reads and parses a palette file; errors name the file.
    static Result<HumanoidPaletteTable> Load(const std::filesystem::path& file);

private:
    std::map<std::string, HumanoidPalette, std::less<>> m_Palettes;
};

} // namespace hh
