/*
 * Turns an ad format into its record name, with "BANNER" for values outside the enum.
 */
#include "sdk/mediation/AdInfo.h"

namespace hh::sdk {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    }
    return "BANNER";
}

} // namespace hh::sdk
