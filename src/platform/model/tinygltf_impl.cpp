// The glTF parser's implementation and its PNG and JPEG decoder, compiled once, alone in this
// file: it takes a long time to build. stb_image's functions stay private to this file.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include "platform/model/gltf_parser.h"
