// Input scripts that type: a "text" step goes into the input field being edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_script.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

using testing::UiTest;

class InputScriptTextTest : public UiTest {
 protected:
  InputField& MakeField() {
    Object& canvas = MakeCanvas();
    Object& o = MakeRect(canvas, "nameField", {100, 100, 600, 100});
    o.AddComponent<Image>();
    InputField& f = o.AddComponent<InputField>();
    f.textComponent = &MakeRect(o, "Text", {0, 0, 600, 100}).AddComponent<Text>();
    f.onValueChanged.AddListener([this](std::string s) { values.push_back(s); });
    return f;
  }
  // Runs the given number of frames. Input due on a frame is applied before its Step, so that
  // frame sees it, and a script step whose frame is not below the count is not played.
  void Play(const std::string& json, int frames) {
    std::string error;
    auto script = ParseInputScript(json, error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(std::move(*script));
    for (int frame = 0; frame < frames; ++frame) {
      player.ApplyDue(frame);
      Step();
    }
  }
  std::vector<std::string> values;
};

TEST_F(InputScriptTextTest, TypesIntoTheFieldATapStartedEditing) {
  InputField& f = MakeField();
  // The tap lands inside the field and starts editing. Boo arrives as one change, Backspace cuts
  // it to Bo, and the last step makes Bo!. Seven frames, 0 to 6, cover the last step at frame 5.
  Play(R"({"steps": [
    {"frame": 0, "touch": "begin", "x": 300, "y": 150},
    {"frame": 1, "touch": "end"},
    {"frame": 2, "text": "Boo"},
    {"frame": 3, "key": "Backspace"},
    {"frame": 5, "text": "!"}
  ]})",
       7);
  EXPECT_EQ(f.text(), "Bo!");
  EXPECT_EQ(f.textComponent->text, "Bo!");
  EXPECT_EQ(values, (std::vector<std::string>{"Boo", "Bo", "Bo!"}));
  EXPECT_TRUE(f.isFocused());
}

TEST_F(InputScriptTextTest, TypingWithNoFieldBeingEditedChangesNothingAndSaysSo) {
  InputField& f = MakeField();
  // No tap comes first, so the field is not being edited; the text is dropped with a warning.
  Play(R"({"steps": [{"frame": 0, "text": "Boo"}]})", 2);
  EXPECT_EQ(f.text(), "");
  EXPECT_TRUE(Logged("warning: input script: cannot type \"Boo\": no input field is being edited"));
}

TEST_F(InputScriptTextTest, ATextStepMustCarryAString) {
  // A null counts as a present value of the wrong type, not as a missing key, so it gets the same
  // error as 5.
  for (const char* json : {R"({"steps": [{"frame": 0, "text": 5}]})", R"({"steps": [{"frame": 0, "text": null}]})"}) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(json, error)) << json;
    EXPECT_EQ(error, "step 0: \"text\" must be a string (the text to type)") << json;
  }
}

}  // namespace
}  // namespace wisp
