/*
 * Looks the key up in the current dictionary and formats what it finds, falling back to the key
 * when the entry is missing or its placeholders do not fit.
 */
#include "game/common/GameText.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

std::string GameTextOf(std::string_view key, const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    const fw::LocalizationManager* localization = GameEntry::Localization();
    const std::string pattern =
        localization && localization->HasRawString(key) ? localization->GetRawString(key) : std::string(key);
    try {
        return fmt::vformat(pattern, args);
    } catch (const fmt::format_error& e) {
        Log::Warn("text '{}' = '{}' does not fit its arguments: {}", key, pattern, e.what());
        // Returned unformatted, so placeholders in the key stay visible.
        return std::string(key);
    }
}

} // namespace hh::game
