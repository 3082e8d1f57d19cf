#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Result.h"

namespace hh::services {

/// Translation key → translated text of one language.
using I18nStrings = std::unordered_map<std::string, std::string>;

/// A translation file's text: one JSON object whose members are all strings; the error names the file and the place.
Result<I18nStrings> ParseTranslation(std::string_view text, std::string_view fileName);

} // namespace hh::services
