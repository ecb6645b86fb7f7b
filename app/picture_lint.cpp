/*
 * Walks a whole JSON file and reports the picture names for which no picture is found. Walk::Value
 * descends through arrays and objects and hands each object with a string "type" to Component,
 * which picks the fields to look at from a table and passes their names to Check. Problems gather
 * in the Walk in the order they are met.
 */
#include "picture_lint.h"

#include <string_view>

#include "platform/reflect/resources.h"
#include "platform/ui/image.h"

namespace wisp {

namespace {

// The fields that hold picture names, by component type: a name, a list of names, or a list of
// records that hold one under `recordField`.
struct PictureField {
  // An empty recordField means that the field, or each entry of its list, is the name itself.
  std::string_view type, field, recordField;
};
constexpr PictureField kPictureFields[] = {
    {"Image", "sprite", ""},
    {"GameDataManager", "skinsList", "Icon"},
    {"GameDataManager", "accessoryList", "Icon"},
    {"UnlockPanelController", "possibleIcons", ""},
    {"UnlockPanelController", "unlockedColorSprite", ""},
};

struct Walk {
  std::string file;
  std::vector<std::string> problems;

  // A value that is not a string is passed over, including the null that Component supplies for a
  // record without the field.
  void Check(const Json& name, const std::string& object, const std::string& where) {
    if (!name.is_string()) return;
    const std::string sprite = name.get<std::string>();
    if (Image::IsPlainLook(sprite) || !Image::LocatePicture(sprite).empty()) return;
    problems.push_back(file + ": object \"" + object + "\", " + where + ": no picture Sprites/" + sprite + ".png");
  }

  // Value has already made sure that "type" is a string. A type can have several rows in the
  // table, so the loop goes on after a match. A list entry is reported by its place, such as
  // "GameDataManager.skinsList[2].Icon".
  void Component(const Json& c, const std::string& object) {
    const std::string type = c.value("type", "");
    for (const PictureField& f : kPictureFields) {
      if (type != f.type) continue;
      auto v = c.find(f.field);
      if (v == c.end()) continue;
      const std::string where = type + "." + std::string(f.field);
      if (!v->is_array()) {
        Check(*v, object, where);
        continue;
      }
      for (size_t i = 0; i < v->size(); ++i) {
        const Json& entry = (*v)[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (f.recordField.empty()) Check(entry, object, at);
        else if (entry.is_object()) Check(entry.value(std::string(f.recordField), Json()), object, at + "." + std::string(f.recordField));
      }
    }
  }

  // Any value of the file: objects carry their name down to their components and children.
  void Value(const Json& v, const std::string& object) {
    if (v.is_array()) {
      for (const Json& e : v) Value(e, object);
      return;
    }
    if (!v.is_object()) return;
    // A value without a name of its own takes the nearest one above it, so a nameless component is
    // reported under its object.
    const std::string name = v.contains("name") && v["name"].is_string() ? v["name"].get<std::string>() : object;
    if (v.contains("type") && v["type"].is_string()) Component(v, name);
    for (const auto& [key, child] : v.items())
      if (key != "type") Value(child, name);
  }
};

}  // namespace

std::vector<std::string> MissingPictures(const std::filesystem::path& file) {
  std::string error;
  const std::optional<Json> root = Resources::ReadJsonFile(file, error);
  if (!root) return {};  // the loader's own check says why
  Walk walk{file.string(), {}};
  walk.Value(*root, "");
  return walk.problems;
}

}  // namespace wisp
