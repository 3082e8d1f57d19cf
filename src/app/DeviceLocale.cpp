/*
 * Takes the first variable with a non-empty value; one set to blank is skipped like an unset one.
 */
#include "app/DeviceLocale.h"

#include <cstdlib>

namespace hh::app {

std::string DeviceLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

} // namespace hh::app
