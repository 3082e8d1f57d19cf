/*
 * Turns the JSON properties of the layout components into setter calls and registers each
 * component type with the function that does so. The configure functions with settings share one
 * pattern: refuse unknown keys, load the component's values into locals, read the JSON over them,
 * check the result and only then call the setters. The rect's edge offsets are the exception,
 * since they are read and applied after its other setters. A failed step returns its Status at
 * once, and the steps after it do not run.
 */
#include "engine/core/JsonProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiJson.h"

namespace hh {
namespace {

// ReadEnum compares these names exactly, case included, and lists them in this order in its error
// message. A new mode needs an entry here before JSON can select it.
constexpr EnumName<RenderMode> kRenderModes[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                 {"WorldSpace", RenderMode::WorldSpace}};
constexpr EnumName<CanvasScaler::ScaleMode> kScaleModes[] = {
    {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
constexpr EnumName<CanvasScaler::ScreenMatchMode> kMatchModes[] = {
    {"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
    {"Expand", CanvasScaler::ScreenMatchMode::Expand},
    {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}};

// Sets up the rectangle in two stages: anchors, pivot, size and position first, then single edges
// through the offsets. Keys that are left out keep what the component already has, unless
// "stretch" replaces it.
Status ConfigureRect(RectTransform& rect, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
                                         "offsetMin", "offsetMax", "stretch"},
                                     at);
        !s)
        return s;
    bool stretch = false;
    glm::vec2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax(), pivot = rect.Pivot();
    glm::vec2 sizeDelta = rect.SizeDelta(), anchored = rect.AnchoredPosition();
    // The braced list is built in full before the loop starts, so every read runs, and the
    // earliest failure in list order is the one returned.
    for (Status s : {ReadProperty(p, "stretch", stretch, at), ReadProperty(p, "anchorMin", anchorMin, at),
                     ReadProperty(p, "anchorMax", anchorMax, at), ReadProperty(p, "pivot", pivot, at),
                     ReadProperty(p, "sizeDelta", sizeDelta, at), ReadProperty(p, "anchoredPosition", anchored, at)})
        if (!s)
            return s;
    // With "stretch" alone the anchors become (0,0) and (1,1), and size delta and position become
    // zero. Only "sizeDelta" and "anchoredPosition" given in the same JSON survive; values the
    // component held before are dropped.
    if (stretch) {
        // Explicit anchors would be overwritten silently by the lines below, so the combination is
        // refused instead.
        if (p.contains("anchorMin") || p.contains("anchorMax"))
            return at.Fail("stretch", "stretch sets the anchors; leave out anchorMin and anchorMax");
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = p.contains("sizeDelta") ? sizeDelta : glm::vec2(0.0f);
        anchored = p.contains("anchoredPosition") ? anchored : glm::vec2(0.0f);
    }
    // Compares the merged values, so giving only one anchor can fail against the other's current
    // value: an anchorMin x of 0.6 with an anchorMax x still at 0.5 is an error. Equal anchors are
    // allowed.
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y)
        return at.Fail("anchorMax", "anchorMax must not be below anchorMin on either axis");
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchored);
    // Offsets come last: they move single edges of the rectangle set up above.
    glm::vec2 offset(0.0f);
    // The key is tested first because `offset` starts at zero: setting it without the key would
    // move the edge to zero rather than leave it alone.
    if (p.contains("offsetMin")) {
        if (Status s = ReadProperty(p, "offsetMin", offset, at); !s)
            return s;
        rect.SetOffsetMin(offset);
    }
    if (p.contains("offsetMax")) {
        if (Status s = ReadProperty(p, "offsetMax", offset, at); !s)
            return s;
        rect.SetOffsetMax(offset);
    }
    return {};
}

// Mode, order and override flag start from the canvas's current values; the setters run only once
// every read and the scale check have passed.
Status ConfigureCanvas(Canvas& canvas, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"renderMode", "sortingOrder", "overrideSorting", "scaleFactor"}, at); !s)
        return s;
    RenderMode mode = canvas.GetRenderMode();
    int order = canvas.SortingOrder();
    bool overrideSorting = canvas.OverrideSorting();
    // Unlike the other values this one does not start from the canvas: leaving out "scaleFactor"
    // sets the scale to 1.
    float scale = 1.0f;
    for (Status s : {ReadEnum(p, "renderMode", mode, kRenderModes, at), ReadProperty(p, "sortingOrder", order, at),
                     ReadProperty(p, "overrideSorting", overrideSorting, at),
                     ReadProperty(p, "scaleFactor", scale, at)})
        if (!s)
            return s;
    if (scale <= 0.0f)
        return at.Fail("scaleFactor", "must be positive");
    canvas.SetRenderMode(mode);
    canvas.SetSortingOrder(order);
    canvas.SetOverrideSorting(overrideSorting);
    canvas.SetScaleFactor(scale);
    return {};
}

// Reads all settings whichever scale mode is chosen, so values the mode may not use must still be
// valid.
Status ConfigureScaler(CanvasScaler& scaler, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"uiScaleMode", "scaleFactor", "referenceResolution", "screenMatchMode",
                                         "matchWidthOrHeight"},
                                     at);
        !s)
        return s;
    CanvasScaler::ScaleMode mode = scaler.GetScaleMode();
    CanvasScaler::ScreenMatchMode match = scaler.GetScreenMatchMode();
    float scale = scaler.ScaleFactor();
    float weight = scaler.MatchWidthOrHeight();
    glm::vec2 reference = scaler.ReferenceResolution();
    // The match weight is the only one limited during reading, to 0..1 inclusive; the scale and
    // the resolution are checked after the loop.
    for (Status s : {ReadEnum(p, "uiScaleMode", mode, kScaleModes, at), ReadProperty(p, "scaleFactor", scale, at),
                     ReadProperty(p, "referenceResolution", reference, at),
                     ReadEnum(p, "screenMatchMode", match, kMatchModes, at),
                     ReadInRange(p, "matchWidthOrHeight", weight, 0.0f, 1.0f, at)})
        if (!s)
            return s;
    if (scale <= 0.0f)
        return at.Fail("scaleFactor", "must be positive");
    // One bad side is enough to fail: 1920 by 0 is refused.
    if (reference.x <= 0.0f || reference.y <= 0.0f)
        return at.Fail("referenceResolution", "both sides must be positive");
    scaler.SetScaleMode(mode);
    scaler.SetScaleFactor(scale);
    scaler.SetReferenceResolution(reference);
    scaler.SetScreenMatchMode(match);
    scaler.SetMatchWidthOrHeight(weight);
    return {};
}

// Alpha must lie in 0..1; the three flags have no further checks. Nothing reaches the group until
// all four reads have succeeded.
Status ConfigureGroup(CanvasGroup& group, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}, at); !s)
        return s;
    float alpha = group.Alpha();
    bool interactable = group.Interactable(), blocks = group.BlocksRaycasts(), ignore = group.IgnoreParentGroups();
    for (Status s : {ReadInRange(p, "alpha", alpha, 0.0f, 1.0f, at), ReadProperty(p, "interactable", interactable, at),
                     ReadProperty(p, "blocksRaycasts", blocks, at),
                     ReadProperty(p, "ignoreParentGroups", ignore, at)})
        if (!s)
            return s;
    group.SetAlpha(alpha);
    group.SetInteractable(interactable);
    group.SetBlocksRaycasts(blocks);
    group.SetIgnoreParentGroups(ignore);
    return {};
}

// A raycaster has no settings: the empty key list makes a misplaced property an error instead of
// ignoring it.
Status ConfigureRaycaster(GraphicRaycaster&, const nlohmann::json& p, const LoadContext& at) {
    return RejectUnknownKeys(p, {}, at);
}

} // namespace

// Each string is the name its component type is registered under, so renaming one affects the data
// that refers to it.
void RegisterUiLayoutComponents(ComponentRegistry& registry) {
    registry.RegisterType<RectTransform>("RectTransform", ConfigureRect);
    registry.RegisterType<Canvas>("Canvas", ConfigureCanvas);
    registry.RegisterType<CanvasScaler>("CanvasScaler", ConfigureScaler);
    registry.RegisterType<CanvasGroup>("CanvasGroup", ConfigureGroup);
    registry.RegisterType<GraphicRaycaster>("GraphicRaycaster", ConfigureRaycaster);
}

} // namespace hh
