/*
 * Hands dictionary text to the framework's XML parser and keeps its message; a successful parse
 * clears the previous one.
 */
#include "game/flow/XmlLocalizationHelper.h"

#include "framework/localization/XmlDictionary.h"

namespace hh::game {

bool XmlLocalizationHelper::ParseData(fw::LocalizationManager& manager, std::string_view text, const fw::UserData&) {
    const Status parsed = fw::ParseXmlDictionary(manager, text);
    m_LastError = parsed ? std::string() : parsed.ErrorMessage();
    return parsed.Ok();
}

} // namespace hh::game
