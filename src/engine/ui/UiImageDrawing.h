#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiPlacement.h"

namespace hh {

class Image;
class RawImage;
class UiResources;

// The image side of the UI drawer (see UiDrawer).

/// An image's colour or gradient in its shape, its sprite and its fill; Shadow and Outline copies go beneath.
void DrawUiImage(const Image& image, const UiPlacement& at, UiResources& resources, DrawList2D& out);
/// A raw image's texture tinted by its colour, with the same effects.
void DrawUiRawImage(const RawImage& image, const UiPlacement& at, UiResources& resources, DrawList2D& out);

} // namespace hh
