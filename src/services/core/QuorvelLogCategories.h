#pragma once
#include <cstdint>

namespace hh::services {

/// Which of the layer's diagnostic logs are on; release builds force every flag off.
enum class QuorvelLogCategories : uint32_t {
    None = 0,
    OrvixResourceLoad = 1,
    OrvixRequests = 2,
    MediationSdk = 4,
};

constexpr QuorvelLogCategories operator|(QuorvelLogCategories a, QuorvelLogCategories b) {
    return static_cast<QuorvelLogCategories>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
/// Whether every flag of `flag` is set in `flags`.
constexpr bool HasLogCategory(QuorvelLogCategories flags, QuorvelLogCategories flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag) &&
           flag != QuorvelLogCategories::None;
}

} // namespace hh::services
