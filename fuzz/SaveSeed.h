#pragma once
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Result.h"
#include "engine/storage/SaveStore.h"

namespace hh::fuzz {

/// A small real save written through the store itself, so its schema is always the one the game opens: one value
/// of every kind, over the game's three kinds of root.
inline Status WriteSeedSave(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    auto store = SaveStore::Open(file);
    if (!store)
        return Error{store.ErrorMessage()};
    SaveWriter player = store->Write("Player");
    player.SetInt32("UserGameData.Level", 3);
    player.SetInt64("UserGameData.Strength", 123456789012);
    player.SetBool("Muted", true);
    player.SetFloat("Growth", 1.5f);
    player.SetString("Name", "Noob");
    SaveWriter partner = store->Write("Partner_0");
    partner.SetBool("UserPartnerGameData.IsUnlocked", false);
    SaveWriter battery = store->Write("Battery");
    battery.SetInt32("UserBatteryGameData.Level", -7);
    for (SaveWriter* writer : {&player, &partner, &battery})
        if (Status committed = writer->Commit(); !committed)
            return Error{fmt::format("{}: {}", file.string(), committed.ErrorMessage())};
    return {};
}

} // namespace hh::fuzz
