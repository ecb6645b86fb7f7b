// The glTF parser's implementation, compiled once, alone in this file: it takes a long time to
// build. Its pictures are decoded by the game's own decoder (gltf_import.cpp).
#define TINYGLTF_IMPLEMENTATION
#include "platform/model/gltf_parser.h"
