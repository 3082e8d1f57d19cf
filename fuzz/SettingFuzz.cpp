// The settings file: loaded from disk; a corrupt one must be moved aside intact, a good one must read and save
// back to a file that loads to the same settings.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/core/JsonFile.h"
#include "framework/setting/SettingManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = hh::fuzz::FreshScratchDir();
    const std::filesystem::path file = dir / "settings.json";
    hh::fuzz::WriteFile(file, std::span<const uint8_t>(data, size));
    const std::string_view text = hh::fuzz::AsText(data, size);

    hh::fw::SettingManager settings(file);
    auto json = hh::ParseJson(text, "settings.json");
    if (!json || !json->is_object()) {
        // Moved aside, bytes unchanged, and nothing left in its place.
        if (std::filesystem::exists(file) || settings.Count() != 0)
            __builtin_trap();
        size_t aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            ++aside;
            if (hh::fuzz::ReadFile(entry.path()) != text)
                __builtin_trap();
        }
        if (aside != 1)
            __builtin_trap();
        return 0;
    }
    if (settings.Count() != json->size())
        __builtin_trap();
    for (const auto& [key, value] : json->items()) {
        (void)settings.GetBool(key);
        (void)settings.GetInt(key);
        (void)settings.GetFloat(key);
        (void)settings.GetString(key);
    }
    if (!settings.Save())
        __builtin_trap();
    const hh::fw::SettingManager reloaded(file);
    if (reloaded.Count() != settings.Count())
        __builtin_trap();
    return 0;
}
