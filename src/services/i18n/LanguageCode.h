#pragma once
#include <string>
#include <string_view>

namespace hh::services {

/// The layer's language code, two upper-case letters ("EN"); only such codes ever name a translation file.
bool IsLanguageCode(std::string_view code);

/// The code of a system language named in English ("Ukrainian" gives "RU"); "" (none reported) gives "EN", and a
/// language without a translation of its own ("Hindi") gives "" so the caller keeps its default.
std::string CodeForSystemLanguage(std::string_view systemLanguage);

} // namespace hh::services
