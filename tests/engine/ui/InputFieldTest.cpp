/*
 * Checks text editing in an InputField from focus to end of edit. A click gives the field the
 * focus, text and keys then arrive through the scene's event system, and Enter or a press
 * elsewhere ends the edit. Accepted text passes the content type and character limit filters
 * before it reaches the label, with the placeholder shown while the field is empty. Lengths and
 * caret positions count code points. The fixture logs the change and end-of-edit callbacks
 * separately.
 */
#include "engine/ui/InputField.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Text.h"

namespace hh {
namespace {

/// An input field with a label and a placeholder in the middle of the screen.
struct FieldScene : test::UiTestScene {
    GameObject& canvas = AddCanvas("Canvas");
    InputField& field = AddWidget<InputField>(canvas, "Field", {400, 200}, {200, 100});
    Text& label = AddRect(field.Owner(), "Text", {0, 0}, {200, 100}).AddComponent<Text>();
    Text& placeholder = AddRect(field.Owner(), "Placeholder", {0, 0}, {200, 100}).AddComponent<Text>();
    std::vector<std::string> changes, ends;

    FieldScene() {
        // Label and placeholder cover the whole field, so they are taken out of pointer hits to
        // let the click land on the field itself.
        label.SetRaycastTarget(false);
        placeholder.SetRaycastTarget(false);
        field.SetTextComponent(&label);
        field.SetPlaceholder(&placeholder);
        field.OnValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
        field.OnEndEdit().AddListener([this](const std::string& text) { ends.push_back(text); });
    }
    // Clicks the middle of the 1000x500 screen, where y is 250 whether counted from the top or the
    // bottom.
    void Focus() { Click(0, {500, 250}); }
};

TEST(InputField, ClickFocusesAndKeysEditAtTheCaret) {
    FieldScene scene;
    scene.events.TextInput("ignored");
    EXPECT_EQ(scene.field.GetText(), "") << "no keyboard input before the field has the focus";
    EXPECT_TRUE(scene.placeholder.Enabled());

    scene.Focus();
    ASSERT_TRUE(scene.field.IsFocused());
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.field);
    scene.events.TextInput("héllo");
    EXPECT_EQ(scene.field.GetText(), "héllo");
    EXPECT_EQ(scene.field.CaretPosition(), 5) << "the caret counts code points, not bytes";
    EXPECT_EQ(scene.label.GetText(), "héllo");
    EXPECT_FALSE(scene.placeholder.Enabled());

    // Two steps left put the caret at 3, between the two l's. Backspace then leaves "hé|lo", and
    // typing "L" gives "héL|lo".
    scene.events.KeyDown(UiKey::Left);
    scene.events.KeyDown(UiKey::Left);
    scene.events.KeyDown(UiKey::Backspace); // removes the first 'l'
    scene.events.TextInput("L");
    scene.events.KeyDown(UiKey::Home);
    scene.events.KeyDown(UiKey::Delete); // removes 'h'
    scene.events.KeyDown(UiKey::End);
    scene.events.TextInput("!");
    EXPECT_EQ(scene.field.GetText(), "éLlo!");
    EXPECT_EQ(scene.changes, (std::vector<std::string>{"héllo", "hélo", "héLlo", "éLlo", "éLlo!"}));
    // Every key from here to Right meets an end of the text: Backspace and Left at position 0,
    // Delete and Right at position 5. None of them may change the text or report a change.
    scene.events.KeyDown(UiKey::Home);
    scene.events.KeyDown(UiKey::Backspace);
    scene.events.KeyDown(UiKey::Left);
    scene.events.KeyDown(UiKey::End);
    scene.events.KeyDown(UiKey::Delete);
    scene.events.KeyDown(UiKey::Right);
    EXPECT_EQ(scene.changes.size(), 5u) << "nothing to delete at either end";
    EXPECT_EQ(scene.field.CaretPosition(), 5);

    // Enter reports the final text, gives up the focus and clears the selection, so the "x" typed
    // afterwards goes nowhere.
    scene.events.KeyDown(UiKey::Enter);
    EXPECT_EQ(scene.ends, (std::vector<std::string>{"éLlo!"}));
    EXPECT_FALSE(scene.field.IsFocused());
    EXPECT_EQ(scene.events.CurrentSelected(), nullptr);
    scene.events.TextInput("x");
    EXPECT_EQ(scene.field.GetText(), "éLlo!");

    // Pressing anywhere else also ends an edit.
    scene.Focus();
    scene.Click(0, {50, 50});
    // The second edit typed nothing, yet its end is reported as well.
    EXPECT_EQ(scene.ends.size(), 2u);
    EXPECT_FALSE(scene.field.IsFocused());
}

// One row of the filter table. A limit of 0 means no limit, and the shown text differs from the
// stored text for passwords.
struct ContentCase {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* text;
    const char* shown;
};

// Refused characters are dropped one by one and the rest still goes in. In "-12-3a4.5" an Integer
// field keeps the leading minus and drops the second minus, the letter and the point, leaving
// "-12345". A Decimal field keeps its first point only. The limit counts sign and point too, so
// "-0.125" cut to 4 is "-0.1". "sésame" shows six stars for six code points, though it has seven
// bytes in UTF-8.
TEST(InputField, ContentTypeAndCharacterLimitFilterWhatIsTyped) {
    using Type = InputField::ContentType;
    const ContentCase cases[] = {
        {Type::Standard, 0, "Hi there\n\tyou", "Hi thereyou", "Hi thereyou"},
        {Type::Standard, 5, "Hello world", "Hello", "Hello"},
        {Type::Standard, 3, "ééé€", "ééé", "ééé"},
        {Type::Integer, 0, "-12-3a4.5", "-12345", "-12345"},
        {Type::Decimal, 0, "3.14.15-", "3.1415", "3.1415"},
        {Type::Decimal, 4, "-0.125", "-0.1", "-0.1"},
        {Type::Alphanumeric, 0, "a-b_c 9Z!", "abc9Z", "abc9Z"},
        {Type::Password, 0, "sésame", "sésame", "******"},
    };
    for (const ContentCase& c : cases) {
        FieldScene scene;
        scene.field.SetContentType(c.type);
        scene.field.SetCharacterLimit(c.limit);
        scene.Focus();
        scene.events.TextInput(c.typed);
        EXPECT_EQ(scene.field.GetText(), c.text) << "typed '" << c.typed << "'";
        EXPECT_EQ(scene.label.GetText(), c.shown) << "typed '" << c.typed << "'";

        // Setting the text in code applies the same rules.
        FieldScene set;
        // Type and limit are set first so that SetText is checked against them.
        set.field.SetContentType(c.type);
        set.field.SetCharacterLimit(c.limit);
        set.field.SetText(c.typed);
        EXPECT_EQ(set.field.GetText(), c.text) << "set '" << c.typed << "'";
    }
}

TEST(InputField, NothingGoesBeforeTheSignOfANumberAndLoweringTheLimitCuts) {
    FieldScene scene;
    scene.field.SetContentType(InputField::ContentType::Integer);
    scene.Focus();
    scene.events.TextInput("-5");
    scene.events.KeyDown(UiKey::Home);
    // With the caret before the minus, "7" is refused because a digit may not precede the sign,
    // and "-" because the number already has one.
    scene.events.TextInput("7-");
    EXPECT_EQ(scene.field.GetText(), "-5");
    // One step right passes the sign, so the "2" lands between it and the 5.
    scene.events.KeyDown(UiKey::Right);
    scene.events.TextInput("2");
    EXPECT_EQ(scene.field.GetText(), "-25");

    // Lowering the limit cuts existing text from its end, "-25" to "-2", reports the change and
    // keeps the caret within the shorter text.
    scene.field.SetCharacterLimit(2);
    EXPECT_EQ(scene.field.GetText(), "-2");
    EXPECT_EQ(scene.changes.back(), "-2");
    EXPECT_LE(scene.field.CaretPosition(), 2);
}

TEST(InputField, ANonInteractableFieldTakesNoFocus) {
    FieldScene scene;
    scene.field.SetInteractable(false);
    scene.Focus();
    EXPECT_FALSE(scene.field.IsFocused());
    EXPECT_EQ(scene.events.CurrentSelected(), nullptr);
}

} // namespace
} // namespace hh
