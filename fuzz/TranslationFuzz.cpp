// Translation files and the language catalogue of the publisher layer: any bytes either parse into what they say or
// fail with a message naming the file; a parsed translation holds exactly the file's members.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "services/i18n/I18nCatalog.h"
#include "services/i18n/TranslationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hh::fuzz::AsText(data, size);
    auto strings = hh::services::ParseTranslation(text, "I18n/XX.json");
    if (strings) {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object() || json.size() != strings->size())
            __builtin_trap();
    } else if (strings.ErrorMessage().rfind("I18n/XX.json", 0) != 0) {
        __builtin_trap();
    }
    auto catalog = hh::services::I18nCatalog::Parse(text, "I18nCatalog.json");
    if (catalog) {
        for (const std::string& code : catalog->Languages())
            if (code.size() != 2 || !catalog->Contains(code))
                __builtin_trap();
    } else if (catalog.ErrorMessage().rfind("I18nCatalog.json", 0) != 0) {
        __builtin_trap();
    }
    return 0;
}
