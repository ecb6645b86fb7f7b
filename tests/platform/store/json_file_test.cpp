/*
 * Checks that JSON records are written as compact UTF-8 in a stable key order, and that an
 * unusable file is described precisely when read. ItemsRecord supplies the sample for the write
 * tests, and its dumped text is cut or extended to make most of the longer damaged inputs. Files
 * are prepared and inspected with the raw Spit and Slurp helpers where exact bytes matter, so
 * those checks do not lean on the reader or writer being tested.
 */
#include "platform/store/json_file.h"

#include "store_test_support.h"

namespace wisp {
namespace {

class JsonFile : public testing::StoreTest {
 protected:
  std::filesystem::path file() const { return dir / "iData.json"; }
};

// A record shaped like the items file: keys in declaration order, not alphabetical.
Json ItemsRecord() {
  Json item;
  // A braced list of pairs that start with a string becomes a JSON object, here {"instanceID":12}.
  item["Icon"] = {{"instanceID", 12}};
  item["prefab"] = {{"instanceID", 34}};
  item["itemID"] = "skin_bat";
  item["name"] = "Chauve-souris 🦇";
  item["isUnlocked"] = true;
  item["isCurrent"] = false;
  item["isHidden"] = false;
  Json root;
  // Json::array is spelled out because {item} alone may be taken as a copy of item, and a default
  // Json would be written as null instead of [].
  root["skinsData"] = Json::array({item});
  root["accesoriesData"] = Json::array();
  return root;
}

TEST_F(JsonFile, WritesCompactUtf8WithKeysInRecordOrder) {
  ASSERT_TRUE(WriteJsonAtomic(file(), ItemsRecord()));
  EXPECT_EQ(testing::Slurp(file()),
            "{\"skinsData\":[{\"Icon\":{\"instanceID\":12},\"prefab\":{\"instanceID\":34},\"itemID\":\"skin_bat\","
            "\"name\":\"Chauve-souris \xF0\x9F\xA6\x87\",\"isUnlocked\":true,\"isCurrent\":false,\"isHidden\":false}],"
            "\"accesoriesData\":[]}");
}

TEST_F(JsonFile, ReadsBackTheSameRecordInTheSameOrder) {
  ASSERT_TRUE(WriteJsonAtomic(file(), ItemsRecord()));
  ReadError error;
  auto back = ReadJson(file(), error);
  ASSERT_TRUE(back) << error.message;
  // Comparing the dumped texts checks the key order as well as the values.
  EXPECT_EQ(back->dump(), ItemsRecord().dump());
}

TEST_F(JsonFile, ARecordWithInvalidUtf8FailsWithoutTouchingTheOldFile) {
  ASSERT_TRUE(WriteJsonAtomic(file(), ItemsRecord()));
  Json bad = ItemsRecord();
  // The byte 0xFF cannot occur in UTF-8, so the record fails while being turned into text, and the
  // old file must come through unchanged.
  bad["skinsData"][0]["name"] = "bad \xFF byte";
  WriteResult r = WriteJsonAtomic(file(), bad);
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.error.starts_with("cannot write \"" + file().string() + "\": invalid UTF-8 byte")) << r.error;
  EXPECT_EQ(testing::Slurp(file()), ItemsRecord().dump());
}

TEST_F(JsonFile, MissingFileIsToldApartFromADamagedOne) {
  ReadError error;
  EXPECT_FALSE(ReadJson(file(), error));
  EXPECT_TRUE(error.missing);
  EXPECT_NE(error.message.find(file().string()), std::string::npos);
}

struct BadText {
  const char* name;
  std::string text;
  std::string message;  // how the message goes on after the quoted path
};
void PrintTo(const BadText& b, std::ostream* os) { *os << b.name; }

class JsonFileBad : public JsonFile, public ::testing::WithParamInterface<BadText> {};

// The dump is a single line, so a column in an error message is a byte offset plus one.
const std::string kItems = ItemsRecord().dump();

// Input that ends too early is reported as truncated with its length; input that goes wrong before
// its end gets a position. The first 90 bytes of kItems stop inside the key "name", after "na".
// The literal case is 1 + 12 + 1 + 2 = 16 bytes long. In the InvalidUtf8 row nine bytes come
// before 0xFF, hence column 10, and the appended "x" sits one column past the length of kItems.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonFileBad,
    ::testing::Values(
        BadText{"Empty", "", "is empty"},
        BadText{"Blank", " \n\t", "is empty"},
        BadText{"CutInAString", kItems.substr(0, 90),
                "is truncated (it ends after 90 bytes)"},
        BadText{"CutAfterAComma", kItems.substr(0, kItems.find(",\"accesoriesData\"") + 1),
                "is truncated (it ends after " + std::to_string(kItems.find(",\"accesoriesData\"") + 1) + " bytes)"},
        BadText{"CutInALiteral", "{\"isUnlocked\":tr", "is truncated (it ends after 16 bytes)"},
        BadText{"TrailingGarbage", kItems + "x",
                "is not valid JSON: parse error at line 1, column " + std::to_string(kItems.size() + 1) + ":"},
        BadText{"NotJson", "skinsData=1", "is not valid JSON: parse error at line 1, column 1:"},
        BadText{"Comment", "// items\n{}", "is not valid JSON: parse error at line 1, column 1:"},
        BadText{"InvalidUtf8", "{\"name\":\"\xFF\"}", "is not valid JSON: parse error at line 1, column 10:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(JsonFileBad, SaysWhatIsWrongWithTheFile) {
  testing::Spit(file(), GetParam().text);
  ReadError error;
  EXPECT_FALSE(ReadJson(file(), error));
  EXPECT_FALSE(error.missing);
  // Matching only the start leaves the parser's own wording after the position free to vary.
  EXPECT_TRUE(error.message.starts_with("\"" + file().string() + "\" " + GetParam().message)) << error.message;
}

}  // namespace
}  // namespace wisp
