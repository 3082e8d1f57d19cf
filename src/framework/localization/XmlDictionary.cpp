/*
 * Checks the encoding, parses the XML and adds the strings of the manager's current language
 * through AddRawString. Errors carry a line number worked out from a byte offset into the original
 * text. Strings added before an error stay in the manager, so a caller that needs all or nothing
 * must restore them, as SwitchLanguage does.
 */
#include "framework/localization/XmlDictionary.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "framework/TextParse.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"

namespace hh::fw {
namespace {

size_t LineOf(std::string_view text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<size_t>(std::count(text.begin(), end, '\n'));
}

} // namespace

Status ParseXmlDictionary(LocalizationManager& manager, std::string_view text) {
    // Its strings go on screen and into reports, which take only UTF-8; pugixml passes any byte through.
    if (const std::optional<size_t> bad = FindInvalidUtf8(text))
        return Error{fmt::format("line {}: not UTF-8 text (byte 0x{:02X})", LineOf(text, static_cast<ptrdiff_t>(*bad)),
                                 static_cast<unsigned char>(text[*bad]))};
    pugi::xml_document document;
    // load_buffer parses its own copy, so text stays unchanged for LineOf.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
        return Error{fmt::format("line {}: invalid XML: {}", LineOf(text, parsed.offset), parsed.description())};
    const pugi::xml_node root = document.child("Dictionaries");
    if (!root)
        return Error{"line 1: the root element must be <Dictionaries>"};
    const std::string_view language = LanguageName(manager.Language());
    for (const pugi::xml_node dictionary : root.children("Dictionary")) {
        // The match is exact, so "english" is skipped. If no dictionary matches, nothing is added
        // and the result is still success.
        if (language != dictionary.attribute("Language").value())
            continue;
        for (const pugi::xml_node entry : dictionary.children("String")) {
            // A missing attribute reads as "", so a second entry without a Key fails as a repeat.
            const std::string_view key = entry.attribute("Key").value();
            if (!manager.AddRawString(key, entry.attribute("Value").value()))
                return Error{fmt::format("line {}: the key '{}' cannot be added (repeated?)",
                                         LineOf(text, entry.offset_debug()), key)};
        }
    }
    return {};
}

} // namespace hh::fw
