/*
 * Turns the JSON properties of text, image, raw image, shadow and outline components into setter
 * calls, and registers the functions that do it by component name. Each function follows one path:
 * reject keys it does not know, copy the component's current values into locals, let the readers
 * overwrite them, check them, then write them back. The graphic kinds share one helper for colour
 * and raycast target, which writes its two values as soon as they have been read. A type's own
 * setters run only after its reads and checks have passed, and the first failed Status goes back
 * to the caller.
 */
#include "engine/core/JsonProperties.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiJson.h"

namespace hh {
namespace {

// Keys that ConfigureGraphic reads, passed to RejectUnknownKeys beside a type's own list. A key
// added to ConfigureGraphic must be added here too, or text, images and raw images would refuse
// it. The array behind an initializer_list lives as long as the list object it initializes, so
// this one lasts for the whole program.
const std::initializer_list<std::string_view> kGraphicKeys = {"color", "raycastTarget"};

// The name tables pair the spelling used in JSON with the enum value, and ReadEnum takes them as
// its choices. A new enum value needs a row here before data can select it.
constexpr EnumName<TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
constexpr EnumName<HorizontalWrapMode> kHorizontalModes[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                             {"Overflow", HorizontalWrapMode::Overflow}};
constexpr EnumName<VerticalWrapMode> kVerticalModes[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                         {"Overflow", VerticalWrapMode::Overflow}};
constexpr EnumName<FontStyle> kFontStyles[] = {{"Normal", FontStyle::Normal},
                                               {"Bold", FontStyle::Bold},
                                               {"Italic", FontStyle::Italic},
                                               {"BoldAndItalic", FontStyle::BoldAndItalic}};
constexpr EnumName<Image::Type> kImageTypes[] = {
    {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
constexpr EnumName<Image::FillMethod> kFillMethods[] = {{"Horizontal", Image::FillMethod::Horizontal},
                                                        {"Vertical", Image::FillMethod::Vertical},
                                                        {"Radial90", Image::FillMethod::Radial90},
                                                        {"Radial180", Image::FillMethod::Radial180},
                                                        {"Radial360", Image::FillMethod::Radial360}};
constexpr EnumName<Image::Shape> kShapes[] = {{"Rectangle", Image::Shape::Rectangle},
                                              {"RoundedRectangle", Image::Shape::RoundedRectangle},
                                              {"Circle", Image::Shape::Circle}};
constexpr EnumName<Image::GradientDirection> kGradientDirections[] = {
    {"Vertical", Image::GradientDirection::Vertical}, {"Horizontal", Image::GradientDirection::Horizontal}};

// Reads into locals first, so a bad colour or raycast flag leaves both values of the graphic as
// they were. It does not check for unknown keys, because only the caller knows the full set for
// its type.
Status ConfigureGraphic(Graphic& graphic, const nlohmann::json& p, const LoadContext& at) {
    glm::vec4 color = graphic.Color();
    bool target = graphic.RaycastTarget();
    // Building the list runs all the readers, left to right, before the loop looks at the first
    // result. With several bad properties, the one earliest in the list is reported.
    for (Status s : {ReadColor(p, "color", color, at), ReadProperty(p, "raycastTarget", target, at)})
        if (!s)
            return s;
    graphic.SetColor(color);
    graphic.SetRaycastTarget(target);
    return {};
}

Status ConfigureText(Text& text, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p,
                                     {"text", "font", "fontSize", "fontStyle", "alignment", "bestFit", "bestFitMinSize",
                                      "bestFitMaxSize", "horizontalOverflow", "verticalOverflow", "lineSpacing",
                                      "richText"},
                                     kGraphicKeys, at);
        !s)
        return s;
    // The locals start from the component's present values, so a property that the readers leave
    // alone is written back unchanged.
    std::string value = text.GetText(), font = text.Font();
    int size = text.FontSize(), minSize = text.BestFitMinSize(), maxSize = text.BestFitMaxSize();
    FontStyle style = text.GetFontStyle();
    TextAnchor alignment = text.Alignment();
    bool bestFit = text.BestFit(), richText = text.RichText();
    HorizontalWrapMode horizontal = text.HorizontalOverflow();
    VerticalWrapMode vertical = text.VerticalOverflow();
    float spacing = text.LineSpacing();
    // ConfigureGraphic comes first in the list, so its colour and raycast target are already set
    // on the text when the results of the other readers are checked.
    for (Status s : {ConfigureGraphic(text, p, at), ReadProperty(p, "text", value, at), ReadProperty(p, "font", font, at),
                     ReadProperty(p, "fontSize", size, at), ReadEnum(p, "fontStyle", style, kFontStyles, at),
                     ReadEnum(p, "alignment", alignment, kAnchors, at), ReadProperty(p, "bestFit", bestFit, at),
                     ReadProperty(p, "bestFitMinSize", minSize, at), ReadProperty(p, "bestFitMaxSize", maxSize, at),
                     ReadEnum(p, "horizontalOverflow", horizontal, kHorizontalModes, at),
                     ReadEnum(p, "verticalOverflow", vertical, kVerticalModes, at),
                     ReadProperty(p, "lineSpacing", spacing, at), ReadProperty(p, "richText", richText, at)})
        if (!s)
            return s;
    // This and the next check look at the final values, whether they came from the JSON or were
    // already on the component.
    if (size <= 0)
        return at.Fail("fontSize", "must be positive");
    // The bounds are checked as a pair, since either may come from the component. With a current
    // minimum of 10 and only bestFitMaxSize 5 given, 10 > 5 fails and the error names
    // bestFitMaxSize with "got 10..5". If bestFitMinSize is present, it is the one named.
    if (minSize <= 0 || minSize > maxSize)
        return at.Fail(p.contains("bestFitMinSize") ? "bestFitMinSize" : "bestFitMaxSize",
                       fmt::format("best fit needs 0 < min size <= max size, got {}..{}", minSize, maxSize));
    // The strings are moved because the locals are not used again. Nothing from here on can return
    // an error.
    text.SetText(std::move(value));
    text.SetFont(std::move(font));
    text.SetFontSize(size);
    text.SetFontStyle(style);
    text.SetAlignment(alignment);
    text.SetBestFit(bestFit);
    text.SetBestFitRange(minSize, maxSize);
    text.SetHorizontalOverflow(horizontal);
    text.SetVerticalOverflow(vertical);
    text.SetLineSpacing(spacing);
    text.SetRichText(richText);
    return {};
}

Status ConfigureImage(Image& image, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p,
                                     {"sprite", "imageType", "fillMethod", "fillOrigin", "fillAmount", "fillClockwise",
                                      "preserveAspect", "shape", "radius", "gradientColor", "gradientDirection"},
                                     kGraphicKeys, at);
        !s)
        return s;
    std::string sprite = image.Sprite();
    Image::Type type = image.GetType();
    Image::FillMethod method = image.GetFillMethod();
    Image::Shape shape = image.GetShape();
    Image::GradientDirection direction = image.GetGradientDirection();
    int origin = image.FillOrigin();
    float amount = image.FillAmount(), radius = image.CornerRadius();
    bool clockwise = image.FillClockwise(), preserve = image.PreserveAspect();
    // White only fills the local when the image has no gradient. It is not written back unless the
    // JSON has the key, see the check before SetGradientColor.
    glm::vec4 gradient = image.GradientColor().value_or(glm::vec4(1.0f));
    for (Status s : {ConfigureGraphic(image, p, at), ReadProperty(p, "sprite", sprite, at),
                     ReadEnum(p, "imageType", type, kImageTypes, at), ReadEnum(p, "fillMethod", method, kFillMethods, at),
                     ReadProperty(p, "fillOrigin", origin, at), ReadInRange(p, "fillAmount", amount, 0.0f, 1.0f, at),
                     ReadProperty(p, "fillClockwise", clockwise, at), ReadProperty(p, "preserveAspect", preserve, at),
                     ReadEnum(p, "shape", shape, kShapes, at), ReadProperty(p, "radius", radius, at),
                     ReadColor(p, "gradientColor", gradient, at),
                     ReadEnum(p, "gradientDirection", direction, kGradientDirections, at)})
        if (!s)
            return s;
    // The valid origins depend on the fill method, so this waits until both are read, and the
    // order of keys in the JSON does not matter. If the method has 2 origins, 0 and 1 pass, while
    // 2 fails with "(0..1)". Changing only the method can fail as well, when the image's present
    // origin does not exist in the new one.
    if (origin < 0 || origin >= Image::FillOriginCount(method))
        return at.Fail("fillOrigin", fmt::format("{} is not an origin of this fill method (0..{})", origin,
                                                 Image::FillOriginCount(method) - 1));
    if (radius < 0.0f)
        return at.Fail("radius", "cannot be negative");
    // Tests for the key and not the value, so even a radius of 0 is refused on a Rectangle or
    // Circle. The shape is the final one, so a radius alone is accepted when the image is already
    // a RoundedRectangle.
    if (p.contains("radius") && shape != Image::Shape::RoundedRectangle)
        return at.Fail("radius", "only a RoundedRectangle shape has a radius");
    image.SetSprite(std::move(sprite));
    image.SetType(type);
    image.SetFillMethod(method);
    image.SetFillOrigin(origin);
    image.SetFillAmount(amount);
    image.SetFillClockwise(clockwise);
    image.SetPreserveAspect(preserve);
    image.SetShape(shape);
    image.SetCornerRadius(radius);
    // Setting the gradient unconditionally would give a white one to every image that had none,
    // because the local falls back to white.
    if (p.contains("gradientColor"))
        image.SetGradientColor(gradient);
    image.SetGradientDirection(direction);
    return {};
}

Status ConfigureRawImage(RawImage& image, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"texture"}, kGraphicKeys, at); !s)
        return s;
    std::string texture = image.Texture();
    for (Status s : {ConfigureGraphic(image, p, at), ReadProperty(p, "texture", texture, at)})
        if (!s)
            return s;
    image.SetTexture(std::move(texture));
    return {};
}

// A shadow does not go through ConfigureGraphic: its "color" is the effect colour, and
// "raycastTarget" is not among its keys.
Status ConfigureShadow(Shadow& shadow, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"color", "distance", "useGraphicAlpha"}, at); !s)
        return s;
    glm::vec4 color = shadow.EffectColor();
    glm::vec2 distance = shadow.EffectDistance();
    bool useAlpha = shadow.UseGraphicAlpha();
    for (Status s : {ReadColor(p, "color", color, at), ReadProperty(p, "distance", distance, at),
                     ReadProperty(p, "useGraphicAlpha", useAlpha, at)})
        if (!s)
            return s;
    shadow.SetEffectColor(color);
    shadow.SetEffectDistance(distance);
    shadow.SetUseGraphicAlpha(useAlpha);
    return {};
}

} // namespace

// The names given here are what the registry knows the components by, so renaming one affects the
// data that uses it.
void RegisterUiGraphicComponents(ComponentRegistry& registry) {
    registry.RegisterType<Text>("Text", ConfigureText);
    registry.RegisterType<Image>("Image", ConfigureImage);
    registry.RegisterType<RawImage>("RawImage", ConfigureRawImage);
    registry.RegisterType<Shadow>("Shadow", ConfigureShadow);
    // An Outline is also a Shadow, so it is passed on to ConfigureShadow and takes the same keys.
    registry.RegisterType<Outline>("Outline", [](Outline& outline, const nlohmann::json& p, const LoadContext& at) {
        return ConfigureShadow(outline, p, at);
    });
}

} // namespace hh
