/*
 * Guards a label's font sizes with assertions; both best-fit limits arrive together so they can be
 * compared, and equal ones pass.
 */
#include "engine/ui/Text.h"

#include "engine/core/Assert.h"

namespace hh {

void Text::SetFontSize(int size) {
    HH_ASSERT(size > 0, "a font size must be positive");
    m_FontSize = size;
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    HH_ASSERT(minSize > 0 && minSize <= maxSize, "best fit needs 0 < min size <= max size");
    m_BestFitMinSize = minSize;
    m_BestFitMaxSize = maxSize;
}

} // namespace hh
