/*
 * Turns a translation file's JSON text into a map from key to text.
 */
#include "services/i18n/TranslationFile.h"

#include <fmt/format.h>

#include "engine/core/JsonFile.h"

namespace hh::services {

Result<I18nStrings> ParseTranslation(std::string_view text, std::string_view fileName) {
    Result<nlohmann::json> json = ParseJson(text, fileName);
    if (!json)
        return json.TakeError();
    if (!json->is_object())
        return Error{fmt::format("{}: expected an object of strings, found {}", fileName, json->type_name())};
    I18nStrings strings;
    for (const auto& [key, value] : json->items()) {
        // One value that is not a string, even null or a nested object, rejects the whole file, so
        // the caller gets no partial map.
        if (!value.is_string())
            return Error{fmt::format("{}: \"{}\": expected a string, found {}", fileName, key, value.type_name())};
        strings.emplace(key, value.get<std::string>());
    }
    return strings;
}

} // namespace hh::services
