#pragma once

namespace hh::app {

/// What the 3D view may cost a frame.
enum class GraphicsQuality {
    Auto, ///< High, except a window on a CPU rasteriser, which gets Fast.
    High, ///< 4× multisampling and two-tap soft shadows: GPUs, and screenshots (a still has no frame budget).
    Fast, ///< No multisampling, one-tap shadows: what a CPU rasteriser draws inside a 60 Hz frame.
};

} // namespace hh::app
