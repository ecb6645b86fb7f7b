// The keyboard keys the game reads: letters, digits, the editing and navigation keys and the
// shift keys. Content names them by their enum names ("R", "Alpha1", "Escape"), which is also
// how input scripts write them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/reflect/codec.h"

namespace wisp {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Backspace, Tab, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift,
  kCount
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::kCount);

template <>
struct EnumNames<KeyCode> {
  static constexpr const char* kTypeName = "KeyCode";
  static constexpr EnumName kNames[] = {
      {"None", 0},       {"A", 1},          {"B", 2},          {"C", 3},          {"D", 4},
      {"E", 5},          {"F", 6},          {"G", 7},          {"H", 8},          {"I", 9},
      {"J", 10},         {"K", 11},         {"L", 12},         {"M", 13},         {"N", 14},
      {"O", 15},         {"P", 16},         {"Q", 17},         {"R", 18},         {"S", 19},
      {"T", 20},         {"U", 21},         {"V", 22},         {"W", 23},         {"X", 24},
      {"Y", 25},         {"Z", 26},         {"Alpha0", 27},    {"Alpha1", 28},    {"Alpha2", 29},
      {"Alpha3", 30},    {"Alpha4", 31},    {"Alpha5", 32},    {"Alpha6", 33},    {"Alpha7", 34},
      {"Alpha8", 35},    {"Alpha9", 36},    {"Space", 37},     {"Escape", 38},    {"Return", 39},
      {"Backspace", 40}, {"Tab", 41},       {"Delete", 42},    {"UpArrow", 43},   {"DownArrow", 44},
      {"LeftArrow", 45}, {"RightArrow", 46}, {"LeftShift", 47}, {"RightShift", 48},
  };
  static_assert(std::size(kNames) == kKeyCodeCount, "every key has a name");
};

// The key with this name: the enum name ("Return", "Alpha1"), ignoring case. Nothing for
// unknown names and for "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

}  // namespace wisp
