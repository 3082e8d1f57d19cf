/*
 * Hashes with the engine's SHA-256; without hh:: the function would call itself.
 */
#include "engine/core/Sha256.h"
#include "services/ui/AccessCode.h"

namespace hh::services {

std::string Sha256Hex(std::string_view text) { return hh::Sha256Hex(text); }

} // namespace hh::services
