#pragma once
#include <string>

#include "framework/localization/ILocalizationHelper.h"

namespace hh::game {

/// Reads the game's XML dictionaries (<Dictionaries><Dictionary Language="English"><String Key Value/>...) into the
/// localisation manager, for its current language only.
class XmlLocalizationHelper final : public fw::ILocalizationHelper {
public:
    /// False on malformed XML, a missing root or a key that cannot be added (a repeated key); LastError says where.
    bool ParseData(fw::LocalizationManager& manager, std::string_view text, const fw::UserData& userData) override;
    std::string LastError() const override { return m_LastError; }

private:
    std::string m_LastError;
};

} // namespace hh::game
