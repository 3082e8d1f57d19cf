/*
 * Measures UI rectangles in screen pixels and checks that label texts fit them. ExpectLabelsFit
 * takes each label's box from BoxOf and lays the text out again at the screen's scale, then
 * compares the resulting bounds and line count with that box. Its failures are not fatal, so one
 * run reports every label that does not fit.
 */
#include "support/UiScreenBoxes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiResources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace hh::test {

ScreenBox BoxOf(const GameObject& object) {
    const auto corners = ScreenCorners(*RectTransform::Of(object));
    // Starting from a corner and not from zero keeps the origin out of the box. Taking the
    // extremes of all corners also encloses a rotated rectangle. The object must have a
    // RectTransform, since it is dereferenced unchecked.
    ScreenBox box{corners[0], corners[0]};
    for (const glm::vec2& p : corners) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

int ExpectLabelsFit(const GameObject& root, UiResources& resources, float unit) {
    std::vector<Text*> labels;
    root.GetComponentsInChildren<Text>(labels);
    int checked = 0;
    for (const Text* label : labels) {
        const std::string& text = label->GetText();
        // Empty labels, like those without a font below, are left out of the returned count, so a
        // caller can tell when nothing was checked.
        if (text.empty())
            continue;
        const ScreenBox box = BoxOf(label->Owner());
        const UiFontFace* face = resources.Font(label->Font(), label->GetFontStyle() != FontStyle::Normal);
        if (!face) {
            ADD_FAILURE() << "no font for " << label->Owner().Name();
            continue;
        }
        TextSettings settings;
        // The box is in pixels but font sizes are in canvas units: size 30 at a unit of 2/3 is
        // laid out at 20.
        settings.fontSize = static_cast<float>(label->FontSize()) * unit;
        settings.alignment = label->Alignment();
        settings.horizontalOverflow = label->HorizontalOverflow() == HorizontalWrapMode::Wrap ? HorizontalOverflow::Wrap
                                                                                             : HorizontalOverflow::Overflow;
        // Vertical overflow is allowed whatever the label says, so that surplus lines show up in
        // the height checked below.
        settings.verticalOverflow = VerticalOverflow::Overflow;
        settings.bestFit = label->BestFit();
        settings.bestFitMinSize = static_cast<int>(std::lround(static_cast<float>(label->BestFitMinSize()) * unit));
        settings.bestFitMaxSize = static_cast<int>(std::lround(static_cast<float>(label->BestFitMaxSize()) * unit));
        TextLayout layout;
        const TextRect rect{box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
        layout.Build(face->atlas, text, rect, settings);
        const std::string what = fmt::format("'{}' in {}", text, label->Owner().Name());
        // One pixel of slack absorbs rounding in the scaled sizes.
        EXPECT_LE(layout.Bounds().width, rect.width + 1.0f) << what << " runs past its sides";
        EXPECT_LE(layout.Bounds().height, rect.height + 1.0f) << what << " runs past its bottom";
        // Spaces and newlines separate words, so "Play again" has 2; a third line could only come
        // from a break within a word.
        const auto words = 1 + std::count(text.begin(), text.end(), ' ') + std::count(text.begin(), text.end(), '\n');
        EXPECT_LE(layout.LineCount(), words) << what << " breaks inside a word";
        ++checked;
    }
    return checked;
}

} // namespace hh::test
