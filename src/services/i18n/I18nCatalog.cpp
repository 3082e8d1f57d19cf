/*
 * Reads the language catalogue from JSON and answers whether a code is in it. Load reads the file
 * and hands its text to Parse, which checks each entry before the catalogue is built, so a caller
 * gets either the complete list or an error, not a partial one.
 */
#include "services/i18n/I18nCatalog.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "services/i18n/LanguageCode.h"

namespace hh::services {

Result<I18nCatalog> I18nCatalog::Parse(std::string_view text, std::string_view fileName) {
    Result<nlohmann::json> json = ParseJson(text, fileName);
    if (!json)
        return json.TakeError();
    // find on a JSON value that is not an object returns end(), so the look-up may come before the
    // is_object check.
    const auto languages = json->find("languages");
    if (!json->is_object() || languages == json->end() || !languages->is_array())
        return Error{fmt::format("{}: expected an object with a \"languages\" array", fileName)};
    std::vector<std::string> codes;
    for (size_t i = 0; i < languages->size(); ++i) {
        const nlohmann::json& entry = (*languages)[i];
        if (!entry.is_string() || !IsLanguageCode(entry.get<std::string>()))
            return Error{fmt::format("{}: languages[{}]: expected a code of two upper-case letters such as \"EN\"",
                                     fileName, i)};
        std::string code = entry.get<std::string>();
        // The file's order is kept, so repeats are found by a linear search: ["EN", "FR", "EN"]
        // fails at languages[2].
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return Error{fmt::format("{}: languages[{}]: \"{}\" is listed twice", fileName, i, code)};
        codes.push_back(std::move(code));
    }
    return I18nCatalog(std::move(codes));
}

Result<I18nCatalog> I18nCatalog::Load(const std::filesystem::path& file) {
    Result<std::string> text = ReadTextFile(file);
    if (!text)
        return text.TakeError();
    return Parse(*text, file.string());
}

bool I18nCatalog::Contains(std::string_view code) const {
    return std::find(m_Languages.begin(), m_Languages.end(), code) != m_Languages.end();
}

} // namespace hh::services
