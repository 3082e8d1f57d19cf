#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace hh {

/// A texture drawn over the rectangle as it is, without sprite slicing or filling.
class RawImage : public Graphic {
public:
    /// Texture asset name.
    const std::string& Texture() const { return m_Texture; }
    void SetTexture(std::string texture) { m_Texture = std::move(texture); }

private:
    std::string m_Texture;
};

} // namespace hh
