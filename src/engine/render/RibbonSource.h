#pragma once

namespace hh {

struct RenderFrame;

/// Code that draws strips through the world (cables) hands them to the scene renderer through this hook.
class RibbonSource {
public:
    virtual ~RibbonSource() = default;
    /// Adds this frame's ribbons with RenderFrame::AddRibbon.
    virtual void AppendRibbons(RenderFrame& frame) = 0;
};

} // namespace hh
