#include "services/data/ADataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "engine/storage/PrefsStore.h"

namespace hh::services {

PrefsStore* ADataManager::s_Store = nullptr;

std::string ADataManager::StoredKey(std::string_view key) { return fmt::format("{}{}{}", _prefix, key, _version); }

int ADataManager::GetInt(std::string_view key, int fallback) {
    if (!s_Store)
        return fallback;
    const auto found = s_Store->FindInt(StoredKey(key));
    // The store holds 64 bits; a counter beyond an int reads as the nearest one, not wrapped round to a negative.
    return found ? static_cast<int>(std::clamp<int64_t>(*found, INT_MIN, INT_MAX)) : fallback;
}

void ADataManager::SetInt(std::string_view key, int value) {
    if (s_Store)
        s_Store->SetInt(StoredKey(key), value);
}

bool ADataManager::GetBool(std::string_view key, bool fallback) { return GetInt(key, fallback ? 1 : 0) == 1; }

void ADataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::string ADataManager::GetString(std::string_view key, std::string_view fallback) {
    return s_Store ? s_Store->GetString(StoredKey(key), fallback) : std::string(fallback);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
    if (s_Store)
        s_Store->SetString(StoredKey(key), value);
}

bool ADataManager::HasKey(std::string_view key) { return s_Store && s_Store->HasKey(StoredKey(key)); }

void ADataManager::DeleteKey(std::string_view key) {
    if (s_Store)
        s_Store->DeleteKey(StoredKey(key));
}

} // namespace hh::services
