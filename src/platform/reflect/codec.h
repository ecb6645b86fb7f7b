// How each field type is read from content, written back (defaults, schema, saved records) and
// described in the JSON Schema. A registered struct is read field by field; vectors, enums,
// references and templates have their own forms:
//   bool, int, float, string    JSON scalars (an int field takes integers only)
//   Vec2/Vec3/Vec4, Quat        [x, y, z]; a rotation is written as Euler degrees [x, y, z]
//   Color                       [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   enums                       their authored name, or their number
//   Ref<Object>, Ref<C>         {"ref": "id"} or {"ref": "id/Child/Path"}, or null
//   TemplateRef                 {"asset": "Resources/Path"}, or null
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/types.h"
#include "platform/reflect/json.h"
#include "platform/reflect/json_reader.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_info.h"
#include "platform/reflect/type_of.h"
#include "platform/scene/handle.h"

namespace wisp {

class Object;
class Component;
class Prefab;

// The unnamed second parameter gives partial specialisations a place for an enable_if test, which
// is how enums and component references are picked out. Containers call the codec of their
// element, so a new type needs the same four static functions: TypeName, Read, Write and Schema.
template <class T, class = void>
struct Codec;  // specialised below; registered structs use the generic record form

// A reference to a template (a prefab) by resource path, as authored fields hold them.
struct TemplateRef {
  std::string path;
  // Looked up from the path when the field is read, and not owned here. The bool conversion tests
  // this pointer and not the path, so a reference whose template failed to load counts as empty.
  const Prefab* prefab = nullptr;
  explicit operator bool() const { return prefab != nullptr; }
};

namespace codec_detail {
Json NumberSchema(const char* type);
Json ArraySchema(Json items, int minItems = -1, int maxItems = -1);
Json RefSchema();
bool ReadFloats(const Json& v, float* out, int n, ReadContext& ctx);
Json WriteFloats(const float* in, int n);
void ReadRecord(const TypeInfo* type, const Json& v, void* self, ReadContext& ctx);
Json WriteRecord(const TypeInfo* type, const void* self);
Json RecordSchema(const TypeInfo* type, const char* cppName);
}  // namespace codec_detail

template <>
struct Codec<bool> {
  static const char* TypeName() { return "bool"; }
  static void Read(const Json& v, bool& out, ReadContext& ctx) {
    // Nothing is converted: 1 or "true" is an error, and out keeps its value.
    if (v.is_boolean()) out = v.get<bool>();
    else ctx.Error("expected true or false");
  }
  static Json Write(bool v) { return v; }
  static Json Schema() { return {{"type", "boolean"}}; }
};

template <>
struct Codec<int> {
  static const char* TypeName() { return "int"; }
  static void Read(const Json& v, int& out, ReadContext& ctx) {
    // An integer outside the range, such as 3000000000, gets its own message quoting the value,
    // because "expected an integer" would mislead the author.
    if (auto i = JsonToInt(v)) out = *i;
    else if (v.is_number_integer()) ctx.Error("expected an integer from -2147483648 to 2147483647, not " + v.dump());
    else ctx.Error("expected an integer");
  }
  static Json Write(int v) { return v; }
  static Json Schema() { return codec_detail::NumberSchema("integer"); }
};

template <>
struct Codec<float> {
  static const char* TypeName() { return "float"; }
  static void Read(const Json& v, float& out, ReadContext& ctx) {
    // A float reaches about 3.4e38, so 1e300 is a valid JSON number that still fails here and is
    // quoted in the message.
    if (auto f = JsonToFloat(v)) out = *f;
    else if (v.is_number()) ctx.Error("expected a number a float holds, not " + v.dump());
    else ctx.Error("expected a number");
  }
  static Json Write(float v) { return v; }
  static Json Schema() { return codec_detail::NumberSchema("number"); }
};

template <>
struct Codec<std::string> {
  static const char* TypeName() { return "string"; }
  static void Read(const Json& v, std::string& out, ReadContext& ctx) {
    if (v.is_string()) out = v.get<std::string>();
    else ctx.Error("expected a string");
  }
  static Json Write(const std::string& v) { return v; }
  static Json Schema() { return {{"type", "string"}}; }
};

// V needs an index operator covering 0 to N-1. The values pass through a local array, so a bad
// list leaves the vector untouched. TypeName comes from the derived codecs.
template <int N, class V>
struct VectorCodec {
  static void Read(const Json& v, V& out, ReadContext& ctx) {
    float f[N];
    if (codec_detail::ReadFloats(v, f, N, ctx))
      for (int i = 0; i < N; ++i) out[i] = f[i];
  }
  static Json Write(const V& v) {
    float f[N];
    for (int i = 0; i < N; ++i) f[i] = v[i];
    return codec_detail::WriteFloats(f, N);
  }
  static Json Schema() { return codec_detail::ArraySchema({{"type", "number"}}, N, N); }
};
template <>
struct Codec<Vec2> : VectorCodec<2, Vec2> {
  static const char* TypeName() { return "Vec2"; }
};
template <>
struct Codec<Vec3> : VectorCodec<3, Vec3> {
  static const char* TypeName() { return "Vec3"; }
};
template <>
struct Codec<Vec4> : VectorCodec<4, Vec4> {
  static const char* TypeName() { return "Vec4"; }
};

template <>
struct Codec<Quat> {
  static const char* TypeName() { return "Rotation"; }
  static void Read(const Json& v, Quat& out, ReadContext& ctx);
  static Json Write(const Quat& q);
  // Three items, not the four of a quaternion, because content holds angles.
  static Json Schema() { return codec_detail::ArraySchema({{"type", "number"}}, 3, 3); }
};

template <>
struct Codec<Color> {
  static const char* TypeName() { return "Color"; }
  static void Read(const Json& v, Color& out, ReadContext& ctx);
  static Json Write(const Color& c);
  static Json Schema();
};

// Enums name their values once: template <> struct EnumNames<GameMode> { ... kNames ... }.
template <class E>
struct EnumNames;
// The name is held as a bare pointer, so it must point to text that outlives the table, such as a
// literal.
struct EnumName {
  const char* name;
  int value;
};

// Needs EnumNames<E> with kTypeName and kNames. The first match wins in both directions: if two
// names share a value, both can be read, but Write gives the one listed first.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* TypeName() { return EnumNames<E>::kTypeName; }
  static void Read(const Json& v, E& out, ReadContext& ctx) {
    for (const EnumName& n : EnumNames<E>::kNames) {
      // Names must match exactly, including case. A number is accepted only if the table lists it.
      if ((v.is_string() && v.get<std::string>() == n.name) ||
          (v.is_number_integer() && v.get<int>() == n.value)) {
        out = static_cast<E>(n.value);
        return;
      }
    }
    std::string allowed;
    for (const EnumName& n : EnumNames<E>::kNames) allowed += (allowed.empty() ? "" : ", ") + std::string(n.name);
    ctx.Error(std::string("expected one of the values of ") + EnumNames<E>::kTypeName + ": " + allowed);
  }
  static Json Write(E e) {
    for (const EnumName& n : EnumNames<E>::kNames)
      if (n.value == static_cast<int>(e)) return n.name;
    // A value without a name is written as its number rather than dropped.
    return static_cast<int>(e);
  }
  static Json Schema() {
    // Both forms go into the list because Read accepts either the name or the number.
    Json names = Json::array();
    for (const EnumName& n : EnumNames<E>::kNames) {
      names.push_back(n.name);
      names.push_back(n.value);
    }
    return {{"enum", names}};
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string TypeNameStr() { return std::string("list of ") + Codec<T>::TypeName(); }
  static const char* TypeName() {
    // The static string keeps the returned pointer valid after the call. There is one for each
    // element type.
    static const std::string name = TypeNameStr();
    return name.c_str();
  }
  static void Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
    if (!v.is_array()) {
      ctx.Error("expected a list");
      return;
    }
    // Authored items replace the defaults rather than adding to them. Input that is not a list has
    // already returned, leaving the defaults in place.
    out.clear();
    out.reserve(v.size());
    for (const Json& item : v) {
      // The element is added before it is read, so a bad item stays as a default value and later
      // items keep their positions: [1, "x", 3] read as ints gives 1, 0, 3 and one error.
      out.emplace_back();
      Codec<T>::Read(item, out.back(), ctx);
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& item : v) a.push_back(Codec<T>::Write(item));
    return a;
  }
  static Json Schema() { return codec_detail::ArraySchema(Codec<T>::Schema()); }
};

Object* ReadObjectRef(const Json& v, ReadContext& ctx);
// Returns the base type so that one function outside the template serves every Ref<C>; the codec
// casts the result.
Component* ReadComponentRef(const Json& v, const TypeInfo* type, const char* typeName, ReadContext& ctx);

template <>
struct Codec<Ref<Object>> {
  static const char* TypeName() { return "Object reference"; }
  static void Read(const Json& v, Ref<Object>& out, ReadContext& ctx);
  static Json Write(const Ref<Object>& r);
  static Json Schema() { return codec_detail::RefSchema(); }
};

template <class C>
struct Codec<Ref<C>, std::enable_if_t<!std::is_same_v<C, Object>>> {
  static const char* TypeName() { return "component reference"; }
  static void Read(const Json& v, Ref<C>& out, ReadContext& ctx) {
    // The assignment happens whatever the outcome, so a reference that does not lead to a C
    // empties the field, unlike the scalar codecs, which keep the old value. The typeid name is
    // used only in the error message.
    out = dynamic_cast<C*>(ReadComponentRef(v, TypeOf<C>::info, typeid(C).name(), ctx));
  }
  // Only the owning object is written, in the same form as an object reference. The field's type C
  // is enough to find the component again when reading.
  static Json Write(const Ref<C>& r) { return Codec<Ref<Object>>::Write(r ? Ref<Object>(&r->gameObject()) : Ref<Object>()); }
  static Json Schema() { return codec_detail::RefSchema(); }
};

template <>
struct Codec<TemplateRef> {
  static const char* TypeName() { return "template"; }
  static void Read(const Json& v, TemplateRef& out, ReadContext& ctx);
  static Json Write(const TemplateRef& r);
  static Json Schema();
};

// Registered records: fields by name.
template <class T, class>
struct Codec {
  // The pointer belongs to the type's TypeInfo, so it is valid only as long as that is.
  static const char* TypeName() { return TypeOf<T>::info ? TypeOf<T>::info->name.c_str() : "record"; }
  static void Read(const Json& v, T& out, ReadContext& ctx) {
    // The type information is looked up at call time, so T must be registered before its codec
    // runs. Otherwise reading reports an error and leaves out unchanged, and writing gives an
    // empty object.
    codec_detail::ReadRecord(TypeOf<T>::info, v, &out, ctx);
  }
  static Json Write(const T& v) { return codec_detail::WriteRecord(TypeOf<T>::info, &v); }
  static Json Schema() { return codec_detail::RecordSchema(TypeOf<T>::info, typeid(T).name()); }
};

}  // namespace wisp
