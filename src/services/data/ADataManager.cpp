/*
 * Gives typed access to the preferences store, which is looked up again on each call rather than
 * kept. Reads and writes pass their key through StoredKey, so both sides meet at the same stored
 * name. Booleans travel through the integer pair, while the string pair also carries the JSON text
 * of the object templates.
 */
#include "services/data/ADataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "engine/storage/PrefsStore.h"
#include "services/core/ServicesContext.h"

namespace hh::services {

PrefsStore* ADataManager::Store() {
    const ServicesContext* context = ServicesContext::Current();
    return context ? context->Prefs() : nullptr;
}

// Values stored under another prefix or version are not found, so changing either makes existing
// installations start again from the defaults.
std::string ADataManager::StoredKey(std::string_view key) { return fmt::format("{}{}{}", _prefix, key, _version); }

int ADataManager::GetInt(std::string_view key, int fallback) {
    PrefsStore* store = Store();
    if (!store)
        return fallback;
    const auto found = store->FindInt(StoredKey(key));
    // The store holds 64 bits; a counter beyond an int reads as the nearest one, not wrapped round to a negative.
    return found ? static_cast<int>(std::clamp<int64_t>(*found, INT_MIN, INT_MAX)) : fallback;
}

void ADataManager::SetInt(std::string_view key, int value) {
    if (PrefsStore* store = Store())
        store->SetInt(StoredKey(key), value);
}

// The fallback makes the same trip as 1 or 0; a stored 2 gives false even when the fallback is
// true.
bool ADataManager::GetBool(std::string_view key, bool fallback) { return GetInt(key, fallback ? 1 : 0) == 1; }

void ADataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::string ADataManager::GetString(std::string_view key, std::string_view fallback) {
    PrefsStore* store = Store();
    return store ? store->GetString(StoredKey(key), fallback) : std::string(fallback);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = Store())
        store->SetString(StoredKey(key), value);
}

bool ADataManager::HasKey(std::string_view key) {
    PrefsStore* store = Store();
    return store && store->HasKey(StoredKey(key));
}

void ADataManager::DeleteKey(std::string_view key) {
    if (PrefsStore* store = Store())
        store->DeleteKey(StoredKey(key));
}

} // namespace hh::services
