// Sliders, scrollbars, drop-downs and input fields: their values, their notifications and how
// pointers and typing change them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

// Each test builds its control on a fresh canvas. The pixel sums in these tests count one canvas
// unit as one pixel.
class ControlsTest : public UiTest {
 protected:
  // A slider of 400×40 units at (100, 100) with a fill and a handle in a fill area of the same size.
  Slider& MakeSlider() {
    Object& canvas = MakeCanvas();
    Object& o = MakeRect(canvas, "Slider", {100, 100, 400, 40});
    // The image is what the pointer hits. The slider draws nothing itself, so the drags below need
    // a graphic on the same object.
    o.AddComponent<Image>();
    Slider& s = o.AddComponent<Slider>();
    Object& area = MakeRect(o, "Fill Area", {0, 0, 400, 40});
    // The fill and the handle start with empty rects because the slider places them by writing
    // their anchors.
    s.fillRect = MakeRect(area, "Fill", {}).GetComponent<RectTransform>();
    s.handleRect = MakeRect(area, "Handle", {}).GetComponent<RectTransform>();
    return s;
  }
  // Values reported by onValueChanged, in order, once a test has attached its listener.
  std::vector<float> changes;
};

TEST_F(ControlsTest, SliderValuesStayInRangeAndWholeWhenAsked) {
  Slider& s = MakeSlider();
  s.maxValue = 4;
  s.wholeNumbers = true;
  s.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  struct Case {
    float set, expected;
  };
  // Six calls give five reports: 3.9 rounds to 4, which the slider already holds after 9 was cut
  // to 4. NAN must come out as 0, and since it follows a 4 that counts as a change.
  for (const Case& c : {Case{2.4f, 2}, Case{2.6f, 3}, Case{-1, 0}, Case{9, 4}, Case{3.9f, 4}, Case{NAN, 0}}) {
    s.SetValue(c.set);
    EXPECT_EQ(s.value(), c.expected) << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{2, 3, 0, 4, 0}));  // only real changes notify

  // Rounding has to be off first, or 2.5 could not be held. The count of 5 then shows the silent
  // setter added no report.
  s.wholeNumbers = false;
  s.SetValueWithoutNotify(2.5f);
  EXPECT_EQ(s.value(), 2.5f);
  EXPECT_EQ(changes.size(), 5u);

  s.SetMaxValue(2);  // shrinking the range pulls the value in and says so
  EXPECT_EQ(s.value(), 2);
  EXPECT_EQ(changes.back(), 2);
  s.maxValue = 1;  // even set directly, the value reads within the range
  EXPECT_EQ(s.value(), 1);
}

// The value is shown as a fraction of the range, 2.5 of 10 being 0.25. The fill's anchors run from
// 0 to that fraction and the handle's left anchor sits on it.
TEST_F(ControlsTest, SliderFillAndHandleShowTheValueAndDraggingSetsIt) {
  Slider& s = MakeSlider();
  s.maxValue = 10;
  s.SetValue(2.5f);
  EXPECT_FLOAT_EQ(s.fillRect->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.25f);

  // Once the fill has a Filled image, the fraction goes to fillAmount, 5 of 10 giving 0.5. The
  // image is added after fillRect was assigned, so the slider has to notice it later.
  s.fillRect->gameObject().AddComponent<Image>().imageType = ImageType::Filled;
  s.SetValue(5);
  EXPECT_FLOAT_EQ(s.fillRect->GetComponent<Image>()->fillAmount, 0.5f);

  s.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  // The track starts at x 100 and is 400 wide, so x 200 gives (200 - 100) / 400 = 0.25, or 2.5 of
  // 10. In the same way x 400 gives 0.75, and x 900 gives 2, which is cut to 1.
  Down({200, 120});  // a quarter of the way along
  EXPECT_FLOAT_EQ(s.value(), 2.5f);
  Drag({400, 110});
  EXPECT_FLOAT_EQ(s.value(), 7.5f);
  Drag({900, 110});  // past the end
  EXPECT_FLOAT_EQ(s.value(), 10);
  Up({900, 110});
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));

  // The press would give 2.5 if it were taken, so a value still at 10 shows it was ignored.
  s.interactable = false;
  Down({200, 120});
  EXPECT_FLOAT_EQ(s.value(), 10);
}

// The handle covers a share of the track equal to the size, and the value moves it through what is
// left. With size 0.25 the free travel is 0.75, so value 1 puts the handle at 0.75 to 1 and value
// 0 puts it at 0 to 0.25.
TEST_F(ControlsTest, ScrollbarValueAndSizePlaceItsHandle) {
  Object& canvas = MakeCanvas();
  Object& o = MakeRect(canvas, "Scrollbar", {1000, 200, 40, 1000});
  o.AddComponent<Image>();
  Scrollbar& bar = o.AddComponent<Scrollbar>();
  bar.handleRect = MakeRect(o, "Handle", {}).GetComponent<RectTransform>();
  std::vector<float> seen;
  bar.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  bar.SetSize(0.25f);
  bar.SetValue(1);  // the top
  EXPECT_FLOAT_EQ(bar.handleRect->anchorMin.y, 0.75f);
  EXPECT_FLOAT_EQ(bar.handleRect->anchorMax.y, 1);
  bar.SetValue(-3);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_FLOAT_EQ(bar.handleRect->anchorMax.y, 0.25f);
  // The track runs from y 200 to 1200, so y 700 lies halfway. Setting the size reported nothing,
  // which is why only three values are seen.
  Down({1020, 700});  // the middle of the track
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{1, 0, 0.5f}));
}

TEST_F(ControlsTest, DropdownChoosesFromItsListAndShowsTheChoice) {
  Object& canvas = MakeCanvas();
  int behindClicks = 0;
  // This button fills y 1000 to 1400, just where the open list's three rows of 100 units will lie.
  // A tap on a row would click it if the list let the tap through.
  MakeButton(canvas, "Behind", {100, 1000, 400, 400}, &behindClicks);
  Object& o = MakeRect(canvas, "Filter", {100, 1400, 400, 100});
  o.AddComponent<Image>();
  Dropdown& d = o.AddComponent<Dropdown>();
  d.captionText = &MakeRect(o, "Label", {0, 0, 400, 100}).AddComponent<Text>();
  // Adding options to an empty list already fills the caption with the first one, without a call
  // to SetValue.
  d.AddOptions({"All", "Achieved", "Unachieved"});
  EXPECT_EQ(d.captionText->text, "All");
  std::vector<int> chosen;
  d.onValueChanged.AddListener([&](int i) { chosen.push_back(i); });

  d.SetValue(7);  // out of range: the last
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(d.captionText->text, "Unachieved");
  // Back to 0 so that picking row 1 below is a real change. This step is the 0 in the chosen list.
  d.SetValue(0);

  Tap({300, 1450});
  ASSERT_TRUE(d.isExpanded());
  EXPECT_TRUE(UI::IsPointerOverUI());
  Tap({300, 1250});  // the second row (rows go down from 1400), drawn over the button behind
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(d.value(), 1);
  EXPECT_EQ(*d.chosenText(), "Achieved");
  EXPECT_EQ(behindClicks, 0);

  Tap({300, 1450});
  Tap({800, 300});  // elsewhere: closes and goes no further
  EXPECT_FALSE(d.isExpanded());
  // With the list open this point would be the third row, y 1100 to 1200. Now that it is closed,
  // the button behind gets the tap.
  Tap({300, 1150});
  EXPECT_EQ(behindClicks, 1);
  EXPECT_EQ(chosen, (std::vector<int>{2, 0, 1}));

  // With no options left the value falls back to 0, but there is no text for it, so callers must
  // check chosenText for null before reading it.
  d.ClearOptions();
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(d.chosenText(), nullptr);
  EXPECT_EQ(d.captionText->text, "");
}

class InputFieldTest : public UiTest {
 protected:
  // A limit of 0 means the text may grow freely. The listeners are attached here, so values and
  // ended hold everything reported from the start of a test.
  InputField& MakeField(int limit) {
    Object& canvas = MakeCanvas();
    Object& o = MakeRect(canvas, "Name", {100, 100, 600, 100});
    o.AddComponent<Image>();
    InputField& f = o.AddComponent<InputField>();
    f.characterLimit = limit;
    f.textComponent = &MakeRect(o, "Text", {0, 0, 600, 100}).AddComponent<Text>();
    f.placeholder = &MakeRect(o, "Placeholder", {0, 0, 600, 100}).AddComponent<Text>();
    f.onValueChanged.AddListener([this](std::string s) { values.push_back(s); });
    f.onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
    return f;
  }
  // Text is fed as input and takes effect in the step that follows. It reaches a field only while
  // that field is being edited.
  void Type(const char* text) {
    InputFeed::TextInput(text);
    Step();
  }
  // The key is already up again before the first step, so a press this short must still be
  // noticed.
  void Press(KeyCode key) {
    InputFeed::KeyDown(key);
    InputFeed::KeyUp(key);
    Step(2);
  }
  std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, TypingIsCutAtTheCharacterLimit) {
  InputField& f = MakeField(4);
  Tap({200, 150});
  ASSERT_TRUE(f.isFocused());
  EXPECT_EQ(UI::focusedInputField(), &f);
  Type("ab");
  // Two places are left of four, so "cd" goes in and "ef" is dropped. The whole piece of text
  // makes one report, not one for each character.
  Type("cdef");
  EXPECT_EQ(f.text(), "abcd");
  EXPECT_EQ(f.textComponent->text, "abcd");
  Type("g");  // full: nothing changes, nothing is reported
  EXPECT_EQ(values, (std::vector<std::string>{"ab", "abcd"}));
  Press(KeyCode::Backspace);
  EXPECT_EQ(f.text(), "abc");

  // The limit counts characters, not bytes: four of the five stay, which is eight bytes. Backspace
  // must then take both bytes of the last one, or half a character would remain.
  f.SetText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");  // five two-byte characters
  EXPECT_EQ(f.text(), "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  Press(KeyCode::Backspace);
  EXPECT_EQ(f.text(), "\xc3\xa9\xc3\xa9\xc3\xa9");

  f.characterLimit = 0;
  Type("0123456789");
  // The literal is split because a hex escape takes in every hex digit that follows it. Joined up,
  // \xa9 would run on into the digits.
  EXPECT_EQ(f.text(),
            "\xc3\xa9\xc3\xa9\xc3\xa9"
            "0123456789");
}

TEST_F(InputFieldTest, EditingStartsWithATapAndEndsWithReturnOrATapElsewhere) {
  InputField& f = MakeField(0);
  EXPECT_TRUE(f.placeholder->enabled());
  Type("ignored");  // not editing yet
  EXPECT_EQ(f.text(), "");

  Tap({200, 150});
  Type("Boo");
  EXPECT_FALSE(f.placeholder->enabled());
  Press(KeyCode::Return);
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Boo"}));

  // Editing can also be started from code. The text is kept from last time, so "!" is added to
  // "Boo".
  f.ActivateInputField();
  Type("!");
  // The field covers x 100 to 700 and y 100 to 200, so this tap lands outside it and ends the
  // editing.
  Tap({900, 1500});
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Boo", "Boo!"}));

  f.SetText("");
  EXPECT_TRUE(f.placeholder->enabled());
  EXPECT_EQ(values, (std::vector<std::string>{"Boo", "Boo!", ""}));

  // Only the flag differs from the first tap, which did start the editing at the same point.
  f.interactable = false;
  Tap({200, 150});
  EXPECT_FALSE(f.isFocused());
  f.interactable = true;
  f.ActivateInputField();
  f.gameObject().SetActive(false);  // hiding it ends the editing
  EXPECT_EQ(UI::focusedInputField(), nullptr);
  // Hiding the field makes the third report. The refused tap made none, as no editing had begun.
  EXPECT_EQ(ended.size(), 3u);
}

}  // namespace
}  // namespace wisp
