/*
 * Turns sprite names into GL textures. Get answers from the map when it can; otherwise it locates
 * the file, decodes it into premultiplied pixels, uploads them and stores the result under the
 * name. Loading and Destroy need the GL context current, since they create and delete textures.
 */
#include "platform/render/ui_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/render/texture_upload.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"


namespace wisp {

namespace fs = std::filesystem;

namespace {

struct Decoded {
  PixelImage picture;  // premultiplied
  std::string error;
};

Decoded Decode(const fs::path& file) {
  Decoded d;
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The buffer iterators leave the stream's state bits alone, so what this catches is a file that
  // did not open: failbit is set and eofbit is not.
  if (!in.good() && !in.eof()) {
    d.error = "cannot be read";
    return d;
  }
  if (!DecodePicture(bytes.data(), bytes.size(), d.picture, d.error)) {
    d.error = "is no readable PNG: " + d.error;
    return d;
  }
  // Premultiplied, so filtering and mipmaps never bleed the colour of clear pixels into edges.
  std::vector<uint8_t>& rgba = d.picture.rgba;
  // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  // Alpha 255 leaves a channel unchanged and alpha 0 clears it.
  for (size_t i = 0; i < rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
  return d;
}

// Rows go up from the top of the file: texture coordinate t = 0 is the picture's top row.
GLuint Upload(const Decoded& d) {
  return UploadTexture(d.picture.width, d.picture.height, d.picture.rgba.data(), TextureEncoding::Linear, TextureWrap::Clamp);
}

// Walks the parents up to the root and puts each name in front, giving a path such as
// "Canvas/Panel/Icon"; a null graphic gives "?".
std::string PathOf(const Graphic* g) {
  if (!g) return "?";
  std::string path = g->gameObject().name();
  for (const Transform* p = g->transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

UiPicture UiPictures::Get(std::string_view name, const Graphic* requester) {
  // The map's std::less<> compares with a string_view directly, so a hit builds no std::string.
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  UiPicture picture;
  const std::string wanter = PathOf(requester);
  const std::string shown = "Sprites/" + std::string(name) + ".png";
  const fs::path file = Image::LocatePicture(name);
  if (file.empty()) {
    Log::Error(shown + ": no such picture, wanted by \"" + wanter + "\"; it is drawn as a plain plate");
  } else if (Decoded d = Decode(file); !d.error.empty()) {
    Log::Error(file.string() + " " + d.error + ", wanted by \"" + wanter +
               "\"; it is drawn as a plain plate");
  } else {
    picture = {Upload(d), d.picture.width, d.picture.height};
  }
  pictures_.emplace(std::string(name), picture);  // a failure is remembered too: one line per file
  return picture;
}

void UiPictures::Destroy() {
  // Remembered failures hold texture 0 and have nothing to delete.
  for (auto& [name, picture] : pictures_)
    if (picture.texture) glDeleteTextures(1, &picture.texture);
  pictures_.clear();
}

}  // namespace wisp
