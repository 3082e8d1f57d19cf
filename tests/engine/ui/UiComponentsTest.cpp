/*
 * Checks that JSON object templates can create the UI components, set their properties and connect
 * them to each other. The good form goes through registration, parsing and instantiation, and is
 * then read back through the components' getters. The bad cases each put one faulty component into
 * a small valid form and expect an error naming the file, the JSON path and the problem. Component
 * types have to be registered with the world before a template is instantiated in it.
 */
#include "engine/ui/UiComponents.h"

#include <string>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/BadJsonCases.h"

namespace hh {
namespace {

// Links between components are paths starting at the object that holds the component: "Label" is a
// child, ".." the parent, and "../Language/Caption" a child of a sibling. Power's button names a
// child listed after its own components, so links can be resolved only once the child objects
// exist. Colours appear as #rrggbb, #rrggbbaa and number arrays, to cover these spellings.
constexpr const char* kForm = R"({
  "name": "Form",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 4},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 1},
    {"type": "CanvasGroup", "alpha": 0.5},
    {"type": "GraphicRaycaster"},
    {"type": "ToggleGroup", "allowSwitchOff": true}
  ],
  "children": [
    {"name": "Power", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [20, -30], "sizeDelta": [300, 90]},
      {"type": "Image", "color": "#ff000080", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 1,
       "fillAmount": 0.25, "shape": "RoundedRectangle", "radius": 12, "gradientColor": [0, 0, 1]},
      {"type": "Button", "targetGraphic": "Label", "colors": {"pressed": "#808080", "multiplier": 2,
                                                                "focusRing": "#00ffff"}}
    ], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "stretch": true, "offsetMin": [10, 0]},
        {"type": "Text", "text": "POWER", "fontSize": 40, "color": "#ffffff", "alignment": "MiddleCenter",
         "bestFit": true, "bestFitMinSize": 12, "bestFitMaxSize": 48, "horizontalOverflow": "Overflow"},
        {"type": "Outline", "color": "#000000", "distance": [2, -2]}
      ]}
    ]},
    {"name": "Language", "components": [
      {"type": "RectTransform"},
      {"type": "Image"},
      {"type": "Dropdown", "options": ["English", "Deutsch"], "value": 1, "captionText": "Caption"}
    ], "children": [
      {"name": "Caption", "components": [{"type": "RectTransform", "stretch": true}, {"type": "Text"}]}
    ]},
    {"name": "Code", "components": [
      {"type": "RectTransform"},
      {"type": "InputField", "contentType": "Integer", "characterLimit": 4, "text": "-12",
       "textComponent": "Text", "placeholder": "../Language/Caption"}
    ], "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
    ]},
    {"name": "Sound", "components": [
      {"type": "RectTransform"},
      {"type": "Toggle", "isOn": false, "group": "..", "graphic": "Check", "interactable": false}
    ], "children": [
      {"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "shape": "Circle"}]}
    ]}
  ]
})";

TEST(UiComponents, AFormTemplateBuildsItsComponentsAndLinks) {
    // The screen has the same 9:16 shape as the form's reference resolution, so the canvas is
    // exactly 1080x1920 units.
    test::UiTestScene scene({720, 1280});
    // Must come before Instantiate, which needs to find the component types by the names used in
    // the JSON.
    RegisterUiComponents(scene.world.Registry());
    auto form = ObjectTemplate::Parse(kForm, "form.json");
    ASSERT_TRUE(form.Ok()) << form.ErrorMessage();
    auto instance = form->Instantiate(scene.world);
    ASSERT_TRUE(instance.Ok()) << instance.ErrorMessage();
    // The first star opens the result, which was checked above; the second follows the pointer it
    // holds.
    GameObject& root = **instance;

    const Canvas& canvas = *root.GetComponent<Canvas>();
    EXPECT_EQ(canvas.SortingOrder(), 4);
    // matchWidthOrHeight is 1, so the height decides: 1280 / 1920 = 0.667.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1280.0f / 1920.0f);
    EXPECT_FLOAT_EQ(root.GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    GameObject& power = *root.Find("Power");
    // Anchor and pivot are both top-left, so the top edge is at 1920 - 30 = 1890 and the bottom,
    // 90 lower, at 1800.
    EXPECT_EQ(RectTransform::Of(power)->CanvasRect().min, glm::vec2(20, 1920 - 30 - 90)) << "top-left corner";
    const Image& bar = *power.GetComponent<Image>();
    // The last two digits of #ff000080 are the alpha: hexadecimal 80 is 128 of 255.
    EXPECT_EQ(bar.Color(), glm::vec4(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(bar.GetType(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
    // Fill origin 1 is the right end for a horizontal fill. A quarter of 300 is 75, so the filled
    // part runs from 225 to 300.
    EXPECT_FLOAT_EQ(bar.FilledRect().min.x, 300.0f - 75.0f) << "a quarter, filled from the right";
    EXPECT_FLOAT_EQ(bar.FilledRect().size.x, 75.0f);
    EXPECT_EQ(bar.GetShape(), Image::Shape::RoundedRectangle);
    EXPECT_FLOAT_EQ(bar.CornerRadius(), 12.0f);
    // The gradient was given as three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(bar.GradientColor(), glm::vec4(0, 0, 1, 1));

    const Button& button = *power.GetComponent<Button>();
    const Text& label = *root.Find("Power/Label")->GetComponent<Text>();
    // Compares addresses: the link must reach the very Text on the child object, not an equal one.
    EXPECT_EQ(button.TargetGraphic(), &label);
    EXPECT_EQ(button.Colors().pressed, glm::vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1));
    EXPECT_FLOAT_EQ(button.Colors().multiplier, 2.0f);
    EXPECT_EQ(button.Colors().focusRing, glm::vec4(0, 1, 1, 1));
    EXPECT_EQ(label.GetText(), "POWER");
    EXPECT_EQ(label.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_TRUE(label.BestFit());
    EXPECT_EQ(label.BestFitMaxSize(), 48);
    EXPECT_EQ(label.HorizontalOverflow(), HorizontalWrapMode::Overflow);
    // The label stretches over the 300x90 parent, and the left offset of 10 leaves a width of 290.
    EXPECT_EQ(RectTransform::Of(label.Owner())->Size(), glm::vec2(290, 90)) << "stretched, inset on the left";
    EXPECT_EQ(root.Find("Power/Label")->GetComponent<Outline>()->EffectDistance(), glm::vec2(2, -2));

    const Dropdown& dropdown = *root.Find("Language")->GetComponent<Dropdown>();
    EXPECT_EQ(dropdown.Value(), 1);
    // The caption's Text has no text in the JSON; the dropdown wrote its chosen option, index 1,
    // into it.
    EXPECT_EQ(dropdown.CaptionText()->GetText(), "Deutsch");

    const InputField& code = *root.Find("Code")->GetComponent<InputField>();
    EXPECT_EQ(code.GetText(), "-12");
    // The field has likewise passed its initial text on to its label.
    EXPECT_EQ(code.TextComponent()->GetText(), "-12");
    EXPECT_EQ(code.Placeholder(), dropdown.CaptionText()) << "a path through the parent";

    const Toggle& sound = *root.Find("Sound")->GetComponent<Toggle>();
    // The path ".." leads from Sound to the form's root, which carries the ToggleGroup.
    EXPECT_EQ(sound.Group(), root.GetComponent<ToggleGroup>());
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(sound.Interactable());
    // The toggle starts off, so the linked check mark is hidden as soon as the form is built.
    EXPECT_EQ(sound.CheckMark()->RendererAlpha(), 0.0f);
}

// Rows cover wrong types, values out of range, unknown names, properties that contradict each
// other and links that lead nowhere. Some errors depend on defaults: a bestFitMinSize of 50 fails
// because the default maximum is smaller. An option list with one entry has index 0 alone, so
// value 1 is refused. Text that breaks the content type is an error in a template, whereas
// InputField::SetText filters it.
TEST(UiComponents, BadPropertiesFailNamingFileAndJsonPath) {
    // Each error follows "form.json: /children/0/components/0/".
    const test::BadJsonCase cases[] = {
        {R"({"type": "RectTransform", "anchorMin": [0, 0, 0]})", "anchorMin: expected an array of 2 numbers"},
        {R"({"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [0, 1]})", "anchorMax: anchorMax must not"},
        {R"({"type": "RectTransform", "stretch": true, "anchorMax": [1, 1]})", "stretch: stretch sets the anchors"},
        {R"({"type": "Canvas", "renderMode": "Screen"})", "renderMode: unknown value 'Screen' (expected one of"},
        {R"({"type": "CanvasScaler", "matchWidthOrHeight": 2})", "matchWidthOrHeight: 2 is outside 0..1"},
        {R"({"type": "CanvasGroup", "alpha": "half"})", "alpha: expected a number"},
        {R"({"type": "Text", "fontSize": "big"})", "fontSize: expected an integer"},
        {R"({"type": "Text", "fontSize": 0})", "fontSize: must be positive"},
        {R"({"type": "Text", "alignment": "Centre"})", "alignment: unknown value 'Centre'"},
        {R"({"type": "Text", "bestFitMinSize": 50})", "bestFitMinSize: best fit needs 0 < min size <= max size"},
        {R"({"type": "Image", "fillMethod": "Diagonal"})", "fillMethod: unknown value 'Diagonal'"},
        {R"({"type": "Image", "fillAmount": 1.5})", "fillAmount: 1.5 is outside 0..1"},
        {R"({"type": "Image", "fillMethod": "Vertical", "fillOrigin": 3})", "fillOrigin: 3 is not an origin"},
        {R"({"type": "Image", "radius": 4})", "radius: only a RoundedRectangle shape has a radius"},
        {R"({"type": "Image", "color": "#12"})", "color: colour '#12' is not #rrggbb or #rrggbbaa"},
        {R"({"type": "Button", "colour": "#ffffff"})", "colour: unknown property"},
        {R"({"type": "Button", "colors": {"pressed": "grey"}})", "colors/pressed: colour 'grey' is not"},
        {R"({"type": "Button", "colors": {"hover": "#ffffff"}})", "colors/hover: unknown property"},
        {R"({"type": "Button", "targetGraphic": "Nowhere"})", "targetGraphic: no object at 'Nowhere' from 'Widget'"},
        {R"({"type": "Toggle", "group": "Label"})", "group: object 'Label' has no ToggleGroup"},
        {R"({"type": "Dropdown", "options": ["a", 3]})", "options/1: expected a string"},
        {R"({"type": "Dropdown", "options": ["a"], "value": 1})", "value: 1 is not an index of the 1 options"},
        {R"({"type": "InputField", "contentType": "Integer", "text": "12a"})", "text: '12a' does not fit"},
        {R"({"type": "InputField", "characterLimit": -1})", "characterLimit: cannot be negative"},
    };
    // Tells the shared loop how to register the types, how to build a document around each faulty
    // component and which prefix its error must carry.
    const test::BadJsonLoop loop{
        .fileName = "form.json",
        .registerTypes = [](World& world) { RegisterUiComponents(world.Registry()); },
        .wrap =
            [](std::string_view component) {
                // The component under test becomes the first component of the first child, which
                // is what the prefix /children/0/components/0/ points to. If this nesting changes,
                // the prefix must change with it. The Label child gives link cases a real object
                // that has a Text but no ToggleGroup, so a missing component can be told from a
                // missing object.
                return std::string(R"({"name": "Form", "components": [{"type": "Canvas"}], "children": [)") +
                       R"({"name": "Widget", "components": [)" + std::string(component) +
                       R"(], "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";
            },
        .expectedPrefix = "form.json: /children/0/components/0/"};
    test::ExpectEachCaseFails(loop, cases);
}

} // namespace
} // namespace hh
