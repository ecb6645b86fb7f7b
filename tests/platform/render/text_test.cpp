/*
 * Checks text measuring, layout and wrapping by their numbers, without drawing. MeasureText gives
 * the sizes from which the tests work out where LayoutText should place glyphs and how wide
 * WrapText may leave a line, so the expected values follow the font instead of being fixed. The
 * last test walks the shipped JSON content and lays out its labels to find characters that cannot
 * be drawn.
 */
#include "platform/render/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace wisp {
namespace {

TEST(TextMeasureTest, WidthGrowsWithTheStringAndScalesWithSize) {
  const char* strings[] = {"", "W", "Wi", "Wis", "Wisp", "Wisp is here"};
  // Starting below zero lets the empty string, whose width may be 0, pass the strict comparison.
  float previous = -1;
  for (const char* s : strings) {
    const float w = MeasureText(s, 40).width;
    EXPECT_GT(w, previous) << '"' << s << '"';
    previous = w;
  }
  EXPECT_NEAR(MeasureText("Level 12", 80).width, 2 * MeasureText("Level 12", 40).width, 0.5f);
  EXPECT_GT(MeasureText("Level", 40, FontWeight::Bold).width, MeasureText("Level", 40).width);
}

TEST(TextMeasureTest, LinesStackByTheLineHeight) {
  const TextMetrics one = MeasureText("Coins", 50);
  const TextMetrics three = MeasureText("Coins\nare\nshiny", 50);
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(three.lines, 3);
  EXPECT_NEAR(one.height, one.ascent + one.descent, 1e-3f);
  // Only the steps between baselines add height: three lines have two steps, on top of the height
  // of a single line.
  EXPECT_NEAR(three.height, one.height + 2 * one.lineHeight, 1e-3f);
  EXPECT_NEAR(three.width, std::max({one.width, MeasureText("are", 50).width, MeasureText("shiny", 50).width}), 1e-3f)
      << "the widest line";
  EXPECT_GT(one.ascent, 0.7f * 50);
  EXPECT_EQ(MeasureText("", 50).lines, 0);
  EXPECT_EQ(MeasureText("", 50).height, 0);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockAroundThePosition) {
  const float size = 40;
  const TextMetrics m = MeasureText("Hi", size);
  // With y growing upwards, the baseline lies one ascent below the top of the block. The top is at
  // the position for upper, half the height above it for middle and the full height above it for
  // lower alignment.
  const struct {
    TextAlign align;
    float firstPenX;  // relative to pos.x = 500
    float baseline;   // relative to pos.y = 300
  } cases[] = {
      {TextAlign::UpperLeft, 0, -m.ascent},
      {TextAlign::MiddleCenter, -m.width / 2, m.height / 2 - m.ascent},
      {TextAlign::LowerRight, -m.width, m.height - m.ascent},
  };
  for (const auto& c : cases) {
    const TextLayout layout = LayoutText("Hi", {500, 300}, size, c.align);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_NEAR(layout.glyphs[0].origin.x, 500 + c.firstPenX, 1e-3f);
    EXPECT_NEAR(layout.glyphs[0].origin.y, 300 + c.baseline, 1e-3f);
  }
}

TEST(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
  const TextLayout layout = LayoutText("a\nabc", {0, 0}, 30, TextAlign::UpperCenter);
  // One glyph for the first line and three for the second; the line break leaves none. So glyph 1
  // is the first of the second line.
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_NEAR(layout.glyphs[0].origin.x, -MeasureText("a", 30).width / 2, 1e-3f);
  // Aligning the block as a whole would start both lines at the same x; here each starts half its
  // own width left of the position.
  EXPECT_NEAR(layout.glyphs[1].origin.x, -MeasureText("abc", 30).width / 2, 1e-3f);
  EXPECT_LT(layout.glyphs[1].origin.y, layout.glyphs[0].origin.y) << "the second line is lower";
}

TEST(TextLayoutTest, SpacesAdvanceButLeaveNoGlyph) {
  const TextLayout layout = LayoutText("a b", {0, 0}, 30, TextAlign::UpperLeft);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // The gap shows only in the next glyph's origin, which also means that a trailing space counts
  // in the measured width.
  EXPECT_NEAR(layout.glyphs[1].origin.x, MeasureText("a ", 30).width, 1e-3f);
}

TEST(TextLayoutTest, UndrawableAndMalformedCharactersBecomeQuestionMarks) {
  // The inputs are raw UTF-8 bytes and the expected values are code points. A character that
  // cannot be drawn gives one mark, not one for each byte: the four bytes of the emoji become a
  // single '?', and so do the two bytes left of a truncated sequence.
  const struct {
    const char* name;
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"accents", "D\xC3\xA9j\xC3\xA0", U"D\u00E9j\u00E0"},
      {"euro and star", "\xE2\x82\xAC\xE2\x98\x85", U"\u20AC\u2605"},
      {"CJK", "\xE4\xB8\xAD", U"?"},
      {"emoji", "\xF0\x9F\x91\xBB", U"?"},
      {"stray continuation byte", "a\x80z", U"a?z"},
      {"truncated sequence", "a\xE2\x82", U"a?"},
  };
  for (const auto& c : cases) {
    std::u32string got;
    for (const PlacedGlyph& g : LayoutText(c.text, {0, 0}, 20).glyphs) got += g.codepoint;
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(TextWrapTest, WordsMoveToNewLinesSoNoLineIsWiderThanAsked) {
  const float size = 30;
  const std::string text = "The level file does not load because a component names a method it lacks";
  // The extra unit is slack for rounding, so the phrase that sets the limit still fits on one
  // line.
  const float maxWidth = MeasureText("The level file does not", size).width + 1;
  const std::string wrapped = WrapText(text, size, maxWidth);
  // Makes sure the text really was wrapped; otherwise the checks below would say little.
  EXPECT_GT(MeasureText(wrapped, size).lines, 2);
  EXPECT_LE(MeasureText(wrapped, size).width, maxWidth);
  std::string rejoined = wrapped;
  std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
  EXPECT_EQ(rejoined, text);  // only spaces became line breaks
}

TEST(TextWrapTest, ShortTextsAndTheirLineBreaksStayAsTheyAre) {
  EXPECT_EQ(WrapText("short", 30, 1000), "short");
  EXPECT_EQ(WrapText("one\ntwo", 30, 1000), "one\ntwo");
  EXPECT_EQ(WrapText("\nafter", 30, 1000), "\nafter");
  EXPECT_EQ(WrapText("", 30, 1000), "");
}

TEST(TextWrapTest, AWordWiderThanALineIsCutBetweenItsCharacters) {
  const float size = 30;
  const std::string path = "/home/author/levels/Resources/Levels/My_First_Level.json:";
  const float maxWidth = MeasureText("/home/author/levels", size).width + 1;
  const std::string wrapped = WrapText(path + " broken", size, maxWidth);
  EXPECT_GT(MeasureText(wrapped, size).lines, 2);
  EXPECT_LE(MeasureText(wrapped, size).width, maxWidth);
  std::string rejoined = wrapped;
  // Breaks inside the word replace nothing, so they are erased, not turned into spaces. The break
  // before "broken" took the place of the space, which is why the expected text has none there.
  std::erase(rejoined, '\n');
  EXPECT_EQ(rejoined, path + "broken");
  // Not even one character fits: one a line, whole characters only.
  EXPECT_EQ(WrapText("\u00e9t\u00e9", 30, 1), "\u00e9\nt\n\u00e9");
}

}  // namespace
// Every label the shipped content shows draws each of its characters (no '?' it did not write).
TEST(TextLayoutTest, EveryCharacterOfTheShippedLabelsIsDrawable) {
  std::vector<std::string> texts;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (const auto& [key, value] : j.items()) {
        // Collects a "text" string at any depth. The walk then goes on into the value, where a
        // string ends it, being neither object nor array.
        if (key == "text" && value.is_string()) texts.push_back(value.get<std::string>());
        collect(value);
      }
    } else if (j.is_array()) {
      for (const nlohmann::json& v : j) collect(v);
    }
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WISP_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions off, a file that does not parse yields a discarded value, which adds no
    // texts.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    collect(j);
  }
  // Without this, a wrong directory or a renamed key would let the loop below pass with nothing to
  // check.
  ASSERT_FALSE(texts.empty());
  for (const std::string& text : texts) {
    // A question mark the label itself contains is expected in the layout, so only extra ones
    // reveal a replaced character. Counting bytes works because '?' is ASCII and never part of a
    // longer UTF-8 sequence.
    const auto written = std::count(text.begin(), text.end(), '?');
    const auto glyphs = LayoutText(text, {0, 0}, 20).glyphs;
    const auto drawn = std::count_if(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& g) { return g.codepoint == U'?'; });
    EXPECT_EQ(drawn, written) << text;
  }
}

}  // namespace wisp
