/*
 * Creates a mipmapped 2D texture from RGBA bytes and returns its id, which the caller must delete.
 */
#include "platform/render/texture_upload.h"

namespace wisp {

GLuint UploadTexture(int width, int height, const uint8_t* rgba, TextureEncoding encoding, TextureWrap wrap) {
  // An empty image yields 0, GL's name for no texture.
  if (width <= 0 || height <= 0 || !rgba) return 0;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLint format = encoding == TextureEncoding::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads mipmaps; without them the texture would be incomplete and
  // could not be sampled properly.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint edge = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace wisp
