#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace hh::services {

/// The languages the layer's own windows exist in, in the order the settings window lists them.
class I18nCatalog {
public:
    I18nCatalog() = default;
    explicit I18nCatalog(std::vector<std::string> languages) : m_Languages(std::move(languages)) {}

    /// {"languages": ["EN", "FR", ...]}: two upper-case letters each, no repeats.
    static Result<I18nCatalog> Parse(std::string_view text, std::string_view fileName);
    static Result<I18nCatalog> Load(const std::filesystem::path& file);

    /// The codes in catalogue order.
    const std::vector<std::string>& Languages() const { return m_Languages; }
    bool Contains(std::string_view code) const;

private:
    std::vector<std::string> m_Languages;
};

} // namespace hh::services
