#pragma once
#include <string>
#include <string_view>

namespace hh {

/// The English name of the language of a POSIX locale ("uk_UA.UTF-8" -> "Ukrainian"); "" for "C", "POSIX", an
/// empty locale or a language this table does not know.
std::string LanguageNameOfLocale(std::string_view locale);

} // namespace hh
