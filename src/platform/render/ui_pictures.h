// The pictures UI images show: PNG files under the content roots' Sprites/ folder, named by the
// image's sprite without the extension ("Icons/skin_classic" is Sprites/Icons/skin_classic.png).
// Each is read once (stb_image), kept premultiplied on the GPU with mipmaps, and cached; a name
// whose file is missing or unreadable is logged once, with the object that asked for it, and
// remembered as no picture.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/render/gl.h"

namespace wisp {

class Graphic;

struct UiPicture {
  GLuint texture = 0;  // 0: no picture
  int width = 0, height = 0;
  explicit operator bool() const { return texture != 0; }
};

class UiPictures {
 public:
  ~UiPictures() { Destroy(); }
  // The picture of this sprite name, loaded on first use; the log line for a picture that cannot
  // be had names `requester`'s object.
  UiPicture Get(std::string_view name, const Graphic* requester);
  void Destroy();

 private:
  std::map<std::string, UiPicture, std::less<>> pictures_;
};

}  // namespace wisp
