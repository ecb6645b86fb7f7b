// Renders the item catalogue's icons from the real looks: every skin model as it is worn, and
// every accessory piece in a close-up worn by the first skin (which carries them all), each on a
// clear background, lit from the front, cropped to what was drawn, written as a PNG where the record's Icon
// names it: OUT_DIR/<Icon>.png (the game reads them from content/Sprites).
//   wisp-render-icons OUT_DIR [SIZE]     (scripts/icons; SIZE defaults to 256 pixels)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ghost/skin_controller.h"
#include "platform/camera/camera.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine_systems.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

struct Item {
  std::string icon, look, id;
};

struct Catalogue {
  std::vector<Item> skins, accessories;
};

std::vector<Item> ReadList(const Json& list) {
  std::vector<Item> items;
  if (!list.is_array()) return items;
  for (const Json& r : list) {
    Item item;
    item.icon = r.value("Icon", "");
    item.id = r.value("itemID", "");
    if (auto p = r.find("prefab"); p != r.end() && p->is_object()) item.look = p->value("asset", "");
    items.push_back(item);
  }
  return items;
}

bool ReadCatalogue(Catalogue& out) {
  const Prefab* manager = Resources::Load("GameData/Game Data Manager");
  if (!manager) return false;
  for (const Json& c : manager->root().value("components", Json::array()))
    if (c.value("type", "") == "GameDataManager") {
      out.skins = ReadList(c.value("skinsList", Json::array()));
      out.accessories = ReadList(c.value("accessoryList", Json::array()));
      return true;
    }
  return false;
}

bool IsUnder(const Transform& t, const Transform* root) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p == root) return true;
  return false;
}

// Half the extent of each primitive's mesh before its size and scale.
Vec3 MeshHalfExtent(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder: return {0.5f, 1, 0.5f};
    case PrimitiveShape::Plane: return {5, 0, 5};
    case PrimitiveShape::Quad: return {0.5f, 0.5f, 0};
    default: return Vec3(0.5f);
  }
}

// The box around every shape that is drawn under `root`.
bool DrawnBounds(const Object& root, Vec3& lo, Vec3& hi) {
  bool any = false;
  for (const ShapeRenderer* s : root.GetComponentsInChildren<ShapeRenderer>()) {
    if (!s->enabled() || !s->gameObject().activeInHierarchy()) continue;
    const Mat4 m = s->drawMatrix();
    const Vec3 h = MeshHalfExtent(s->shape);
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
      const Vec3 p = Vec3(m * Vec4(corner, 1));
      lo = any ? glm::min(lo, p) : p;
      hi = any ? glm::max(hi, p) : p;
      any = true;
    }
  }
  return any;
}

// A camera in front of the look (it faces +z), a little to the side and above, far enough for
// the whole look to fit, and a key light from over the camera's shoulder.
void FrameLook(const Object& look, Camera& camera, Transform& light, float farther) {
  Vec3 lo{0}, hi{0};
  if (!DrawnBounds(look, lo, hi)) return;
  const Vec3 centre = (lo + hi) * 0.5f;
  const float radius = std::max(0.05f, glm::length(hi - lo) * 0.5f);
  const float distance = radius / std::sin(glm::radians(camera.fieldOfView * 0.5f)) * 1.02f * farther;
  const Vec3 towardCamera = glm::normalize(Vec3(0.42f, 0.32f, 1));
  camera.transform().SetPosition(centre + towardCamera * distance);
  camera.transform().LookAt(centre);
  light.SetPosition(centre + Vec3(-1.5f, 3, 4));
  light.LookAt(centre);
}

// The renderer clears to clear black, so the edges come back premultiplied: undo that.
void Unpremultiply(PixelImage& image) {
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const int a = image.rgba[i + 3];
    for (size_t c = 0; c < 3; ++c)
      image.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (image.rgba[i + c] * 255 + a / 2) / a));
  }
}

bool TouchesEdge(const PixelImage& image) {
  auto drawnAt = [&](int x, int y) { return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 8; };
  for (int i = 0; i < image.width; ++i)
    if (drawnAt(i, 0) || drawnAt(i, image.height - 1)) return true;
  for (int i = 0; i < image.height; ++i)
    if (drawnAt(0, i) || drawnAt(image.width - 1, i)) return true;
  return false;
}

// The square around what was drawn (alpha above a trace), with a small margin; the whole picture
// when nothing was drawn.
void DrawnSquare(const PixelImage& image, float& x0, float& y0, float& side) {
  int lo[2] = {image.width, image.height}, hi[2] = {-1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 8) {
        lo[0] = std::min(lo[0], x);
        hi[0] = std::max(hi[0], x);
        lo[1] = std::min(lo[1], y);
        hi[1] = std::max(hi[1], y);
      }
  if (hi[0] < 0) {
    x0 = y0 = 0;
    side = static_cast<float>(image.width);
    return;
  }
  side = std::max(hi[0] - lo[0], hi[1] - lo[1]) + 1.0f;
  side *= 1.1f;
  x0 = (lo[0] + hi[0] + 1) * 0.5f - side * 0.5f;
  y0 = (lo[1] + hi[1] + 1) * 0.5f - side * 0.5f;
}

// The square (x0, y0, side) of a premultiplied picture, averaged down to size × size; what lies
// outside the picture is clear.
PixelImage CropTo(const PixelImage& image, float x0, float y0, float side, int size) {
  PixelImage out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  constexpr int kTaps = 4;  // samples a pixel along each axis
  const float step = side / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < kTaps; ++j)
        for (int i = 0; i < kTaps; ++i) {
          const int sx = static_cast<int>(std::floor(x0 + (x + (i + 0.5f) / kTaps) * step));
          const int sy = static_cast<int>(std::floor(y0 + (y + (j + 0.5f) / kTaps) * step));
          if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
          const uint8_t* p = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      uint8_t* q = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + kTaps * kTaps / 2) / (kTaps * kTaps));
    }
  return out;
}

// Fades a premultiplied picture out towards a circle inside its edges, so a close-up ends softly
// instead of where the crop cuts the ghost.
void RoundOff(PixelImage& image) {
  constexpr float kSoftEdge = 0.1f;  // of the radius
  const float half = image.width * 0.5f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      const float keep = std::clamp((1 - d) / kSoftEdge, 0.0f, 1.0f);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::lround(p[c] * keep));
    }
}

bool Shoot(int size, PixelImage& out, const fs::path& file) {
  std::string error;
  if (RenderOffscreen(size, size, out, error)) return true;
  std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
  return false;
}

// Draws only the shapes under `only`, or every shape when it is null.
void ShowOnly(Object& model, const Transform* only) {
  for (ShapeRenderer* s : model.GetComponentsInChildren<ShapeRenderer>(true))
    s->SetEnabled(!only || IsUnder(s->transform(), only));
}

// The look framed whole, then cropped to the square it fills; with a `focus` (an accessory piece)
// to a round close-up of the piece with a little of the ghost around it, so it reads as worn.
bool RenderLook(Object& model, const Transform* focus, const fs::path& file, int size, Camera& camera,
                Transform& light) {
  constexpr float kFocusContext = 1.6f;  // the close-up's side, in sides of the piece alone
  // The frame is measured on shapes; a model (a glTF sheet, say) may reach beyond them, so the
  // camera backs off until nothing touches the picture's edge.
  PixelImage drawn;
  float farther = 1;
  for (int attempt = 0; attempt < 4; ++attempt, farther *= 1.3f) {
    FrameLook(model, camera, light, farther);
    if (!Shoot(size * 2, drawn, file)) return false;
    if (!TouchesEdge(drawn)) break;
  }
  float x0 = 0, y0 = 0, side = 0;
  if (focus) {
    PixelImage piece;
    ShowOnly(model, focus);
    if (!Shoot(size * 2, piece, file)) return false;
    ShowOnly(model, nullptr);
    DrawnSquare(piece, x0, y0, side);
    x0 -= side * (kFocusContext - 1) * 0.5f;
    y0 -= side * (kFocusContext - 1) * 0.5f;
    side *= kFocusContext;
  }
  if (!focus) DrawnSquare(drawn, x0, y0, side);
  PixelImage image = CropTo(drawn, x0, y0, side, size);
  if (focus) RoundOff(image);
  Unpremultiply(image);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string error;
  if (!WritePng(image, file.string(), error)) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
    return false;
  }
  std::printf("wrote %s\n", file.string().c_str());
  return true;
}

Object* Dress(const std::string& look) {
  const Prefab* prefab = Resources::Load(look);
  return prefab ? Instantiate(*prefab) : nullptr;
}

// Shows the accessory piece `id` and no other; the piece, or null when the model has none
// (or `id` is empty).
const Transform* Wear(Object& model, const std::string& id) {
  const Transform* piece = nullptr;
  for (AccessorySkinView* view : model.GetComponentsInChildren<AccessorySkinView>(true)) {
    const bool worn = !id.empty() && view->accessoryID == id;
    view->gameObject().SetActive(worn);
    if (worn) piece = &view->transform();
  }
  return piece;
}

int Run(const fs::path& out, int size) {
  Catalogue catalogue;
  if (!ReadCatalogue(catalogue) || catalogue.skins.empty()) {
    std::fprintf(stderr, "the catalogue GameData/Game Data Manager lists no skins\n");
    return 1;
  }
  Renderer::settings().clearTransparent = true;
  Object& eye = Object::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 30;
  camera.backgroundColor = {0.86f, 0.88f, 0.95f, 1};  // the sky light's tint; the background stays clear
  Object& sun = Object::Create("Key Light");
  sun.AddComponent<Light>().lightType = LightType::Directional;

  int failures = 0;
  auto render = [&](const Item& item, const std::string& look, const std::string& accessory) {
    Object* model = Dress(look);
    const Transform* piece = model ? Wear(*model, accessory) : nullptr;
    if (!model || (!accessory.empty() && !piece)) {
      std::fprintf(stderr, "%s: no look \"%s\"%s\n", item.id.c_str(), look.c_str(),
                   accessory.empty() ? "" : " with that accessory piece");
      ++failures;
    } else if (item.icon.empty()) {
      std::fprintf(stderr, "%s: the record names no Icon\n", item.id.c_str());
      ++failures;
    } else if (!RenderLook(*model, piece, out / (item.icon + ".png"), size, camera, sun.transform())) {
      ++failures;
    }
    if (model) SceneManager::Get().DestroyImmediate(*model);
  };
  for (const Item& skin : catalogue.skins) render(skin, skin.look, "");
  for (const Item& accessory : catalogue.accessories) render(accessory, catalogue.skins.front().look, accessory.id);
  ReleaseOffscreen();
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace wisp

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: wisp-render-icons OUT_DIR [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 2048) {
    std::fprintf(stderr, "SIZE must be 16 to 2048 pixels\n");
    return 2;
  }
  return wisp::Run(argv[1], size);
}
