/*
 * Turns JSON into a table of named character palettes and looks them up. Load reads the file and
 * hands the document to Parse, which runs ParsePalette on each entry and stores the result through
 * Add. The first failure ends the whole parse, so a caller gets either a complete table or an
 * error.
 */
#include "engine/anim/HumanoidPaletteTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFile.h"
#include "engine/core/JsonProperties.h"

namespace hh {
namespace {

struct Colour {
    std::string_view key;
    glm::vec3 HumanoidPalette::*field;
};

// Pairs each JSON key with its member so that one loop can read them all; a new colour needs a row
// here and its key in ParsePalette's list of known keys.
constexpr Colour kColours[] = {
    {"skin", &HumanoidPalette::skin},     {"hair", &HumanoidPalette::hair},   {"eyes", &HumanoidPalette::eyes},
    {"shirt", &HumanoidPalette::shirt},   {"shorts", &HumanoidPalette::shorts}, {"shoes", &HumanoidPalette::shoes},
    {"bar", &HumanoidPalette::bar},       {"plates", &HumanoidPalette::plates},
};

Result<HumanoidPalette> ParsePalette(const nlohmann::json& json, const LoadContext& at) {
    if (!json.is_object())
        return at.Fail("", "expected an object of colour name to [r, g, b]");
    if (Status s = RejectUnknownKeys(json, {"skin", "hair", "eyes", "shirt", "shorts", "shoes", "bar", "plates"}, at);
        !s)
        return Error{s.ErrorMessage()};
    HumanoidPalette palette;
    for (const Colour& colour : kColours) {
        if (!json.contains(colour.key))
            return at.Fail(colour.key, "missing colour");
        if (Status s = ReadProperty(json, colour.key, palette.*colour.field, at); !s)
            return Error{s.ErrorMessage()};
    }
    return palette;
}

} // namespace

void HumanoidPaletteTable::Add(std::string name, const HumanoidPalette& palette) {
    m_Palettes.insert_or_assign(std::move(name), palette);
}

// The map's std::less<> compares a string_view directly, with no temporary string. The result
// points into the map, so it must not outlive the table.
const HumanoidPalette* HumanoidPaletteTable::Find(std::string_view name) const {
    auto it = m_Palettes.find(name);
    return it == m_Palettes.end() ? nullptr : &it->second;
}

std::string HumanoidPaletteTable::NameList() const {
    std::string names;
    for (const auto& [name, palette] : m_Palettes)
        names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

Result<HumanoidPaletteTable> HumanoidPaletteTable::Parse(const nlohmann::json& json, std::string_view source) {
    const LoadContext at{std::string(source), ""};
    if (!json.is_object())
        return at.Fail("", "expected an object of palette name to palette");
    HumanoidPaletteTable table;
    for (const auto& [name, palette] : json.items()) {
        // Child adds the palette name to the path, so a "player" entry without a shirt is reported
        // at /player/shirt.
        Result<HumanoidPalette> parsed = ParsePalette(palette, at.Child(name));
        if (!parsed)
            return parsed.TakeError();
        table.Add(name, *parsed);
    }
    return table;
}

Result<HumanoidPaletteTable> HumanoidPaletteTable::Load(const std::filesystem::path& file) {
    Result<nlohmann::json> json = LoadJsonFile(file);
    if (!json)
        return json.TakeError();
    return Parse(*json, file.string());
}

} // namespace hh
