#pragma once
#include <string_view>

#include "framework/Object.h"

namespace hh::fw {

class LocalizationManager;

/// Reads a dictionary asset's text into the manager (the game supplies its format).
class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;

    /// Adds the dictionary's strings for the manager's current language; false when the text is malformed or a key
    /// could not be added.
    virtual bool ParseData(LocalizationManager& manager, std::string_view text, const UserData& userData) = 0;
};

} // namespace hh::fw
