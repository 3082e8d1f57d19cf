// Config assets: rows of [marker, name, note, value], then every value read as each type.
#include <cstdint>

#include "FuzzSupport.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/TabSeparatedText.h"
#include "framework/config/ConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hh::fuzz::AsText(data, size);
    hh::fw::ResourceManager resources(HH_FUZZ_ASSETS);
    hh::fw::EventPool events;
    hh::fw::ConfigManager config(resources, events);
    if (!config.ParseData(text, "config.txt"))
        return 0;
    // The typed reads parse the stored text; the names come from the same rows the manager read.
    auto rows = hh::fw::SplitTextRows(text, "config.txt");
    if (!rows)
        __builtin_trap();
    for (const hh::fw::TextRow& row : *rows) {
        const std::vector<std::string_view> columns = hh::fw::SplitColumns(row.text);
        if (columns.size() < 2 || !config.HasConfig(columns[1]))
            __builtin_trap();
        (void)config.GetBool(columns[1]);
        (void)config.GetInt(columns[1]);
        (void)config.GetFloat(columns[1]);
        (void)config.GetString(columns[1]);
    }
    return 0;
}
