#pragma once
#include <string_view>

#include "engine/core/Result.h"

namespace hh::fw {

class LocalizationManager;

/// Reads the XML dictionary format — <Dictionaries><Dictionary Language="English"><String Key="" Value=""/>... —
/// adding the strings of the manager's current language. Other elements are skipped. Fails with the line and what is
/// wrong on malformed XML, a missing root, or a key that cannot be added (a duplicate).
Status ParseXmlDictionary(LocalizationManager& manager, std::string_view text);

} // namespace hh::fw
