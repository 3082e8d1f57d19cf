#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace hh::bench {

/// Fragment shader invocations of the GL work `draw` issues (waited for), where the driver has pipeline statistics
/// (GL_ARB_pipeline_statistics_query); none otherwise. A software rasteriser shades whole blocks of pixels, so this
/// over the pixels of the screen is the figure its fragment work scales with.
std::optional<uint64_t> FragmentInvocations(const std::function<void()>& draw);

} // namespace hh::bench
