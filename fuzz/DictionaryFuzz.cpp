// XML dictionaries: parsed into the English dictionary, then every string formatted as the UI would.
#include <cstdint>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/XmlDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hh::fuzz::AsText(data, size);
    hh::fw::ResourceManager resources(HH_FUZZ_ASSETS);
    hh::fw::EventPool events;
    hh::fw::LocalizationManager localization(resources, events, hh::fw::Language::English);
    if (!hh::fw::ParseXmlDictionary(localization, text))
        return 0;
    // Translations are format strings filled at run time: each one must format or fail cleanly.
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        __builtin_trap();
    for (const pugi::xml_node dictionary : document.child("Dictionaries").children("Dictionary")) {
        if (std::string_view(dictionary.attribute("Language").value()) != "English")
            continue;
        for (const pugi::xml_node entry : dictionary.children("String")) {
            const std::string_view key = entry.attribute("Key").value();
            if (!localization.HasRawString(key))
                __builtin_trap();
            (void)localization.GetString(key);
            (void)localization.GetString(key, 42, "text", 2.5f);
        }
    }
    return 0;
}
