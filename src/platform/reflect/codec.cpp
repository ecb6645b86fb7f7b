/*
 * Turns JSON into field values and back for the types whose codecs need more than a line, and
 * builds the schema pieces that the codecs share. A record is read by looking up each key in its
 * TypeInfo and calling that field's own reader, which may lead back here for nested records.
 * Mistakes go to ReadContext::Error rather than being thrown, so reading continues. References and
 * templates are passed to the context, which knows the objects being built.
 */
#include "platform/reflect/codec.h"

#include <cstdio>

#include "platform/reflect/resources.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

namespace codec_detail {

Json NumberSchema(const char* type) { return {{"type", type}}; }

// A negative bound leaves that limit out of the schema. Bounds 3 and 4 describe a colour whose
// alpha may be omitted.
Json ArraySchema(Json items, int minItems, int maxItems) {
  Json s = {{"type", "array"}, {"items", std::move(items)}};
  if (minItems >= 0) s["minItems"] = minItems;
  if (maxItems >= 0) s["maxItems"] = maxItems;
  return s;
}

Json RefSchema() {
  return {{"oneOf",
           Json::array({{{"type", "null"}},
                        {{"type", "object"},
                         {"properties", {{"ref", {{"type", "string"}}}}},
                         {"required", Json::array({"ref"})},
                         {"additionalProperties", false}}})}};
}

// The length must match n exactly, and out needs room for n floats. If the third element fails,
// the first two are already stored, so callers read into a scratch array and copy it only on true.
bool ReadFloats(const Json& v, float* out, int n, ReadContext& ctx) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) {
    ctx.Error("expected a list of " + std::to_string(n) + " numbers");
    return false;
  }
  for (int i = 0; i < n; ++i) {
    auto f = JsonToFloat(v[i]);
    if (!f) {
      ctx.Error("expected a list of " + std::to_string(n) + " numbers a float holds");
      return false;
    }
    out[i] = *f;
  }
  return true;
}

Json WriteFloats(const float* in, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(in[i]);
  return a;
}

// Fields that v does not mention keep their present values, which is how defaults survive. An
// unknown key is reported and the rest are still read, so one pass can show several mistakes.
void ReadRecord(const TypeInfo* type, const Json& v, void* self, ReadContext& ctx) {
  if (!type) {
    ctx.Error("record type is not registered");
    return;
  }
  if (!v.is_object()) {
    ctx.Error("expected an object of " + type->name);
    return;
  }
  for (const auto& [key, value] : v.items()) {
    if (key == "comment" || key == "$comment") continue;
    const FieldInfo* f = type->FindField(key);
    if (!f) {
      ctx.Error("unknown field \"" + key + "\" of " + type->name);
      continue;
    }
    f->read(self, value, ctx);
  }
}

Json WriteRecord(const TypeInfo* type, const void* self) {
  Json o = Json::object();
  if (!type) return o;
  for (const FieldInfo* f : type->AllFields()) o[f->name] = f->write(self);
  return o;
}

// A registered type becomes a reference into "definitions", so a record that contains itself still
// has a finite schema. The enclosing document has to supply that definition.
Json RecordSchema(const TypeInfo* type, const char* cppName) {
  if (!type) return {{"type", "object"}, {"description", cppName}};
  return {{"$ref", "#/definitions/" + type->name}};
}

}  // namespace codec_detail

void Codec<Quat>::Read(const Json& v, Quat& out, ReadContext& ctx) {
  float e[3];
  if (codec_detail::ReadFloats(v, e, 3, ctx)) out = EulerToQuat({e[0], e[1], e[2]});
}

// Several Euler triples describe the same rotation, so the angles written can differ from those
// that were read.
Json Codec<Quat>::Write(const Quat& q) {
  const Vec3 e = QuatToEuler(q);
  const float f[3] = {e.x, e.y, e.z};
  return codec_detail::WriteFloats(f, 3);
}

void Codec<Color>::Read(const Json& v, Color& out, ReadContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // Alpha starts at 255, so the short form is opaque. The length picks the format: "#ff8000" has
    // 7 characters and gives about (1, 0.502, 0, 1).
    unsigned r, g, b, a = 255;
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) {
      ctx.Error("expected a colour \"#rrggbb\" or [r, g, b, a]");
      return;
    }
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // A three-number list overwrites only the first three entries and keeps alpha at 1. Components
    // are not clamped to 0..1.
    float f[4] = {1, 1, 1, 1};
    if (!codec_detail::ReadFloats(v, f, static_cast<int>(v.size()), ctx)) return;
    out = {f[0], f[1], f[2], f[3]};
    return;
  }
  ctx.Error("expected a colour \"#rrggbb\" or [r, g, b, a]");
}

Json Codec<Color>::Write(const Color& c) {
  const float f[4] = {c.r, c.g, c.b, c.a};
  return codec_detail::WriteFloats(f, 4);
}

Json Codec<Color>::Schema() {
  return {{"oneOf", Json::array({{{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}},
                                 codec_detail::ArraySchema({{"type", "number"}}, 3, 4)})}};
}

Object* ReadObjectRef(const Json& v, ReadContext& ctx) { return ctx.ResolveObject(v); }

// The type is checked before null, so even a null reference reports an unregistered component
// type.
Component* ReadComponentRef(const Json& v, const TypeInfo* type, const char* typeName, ReadContext& ctx) {
  if (!type) {
    ctx.Error(std::string("component type ") + typeName + " is not registered");
    return nullptr;
  }
  if (v.is_null()) return nullptr;
  return ctx.ResolveComponent(v, *type);
}

void Codec<Ref<Object>>::Read(const Json& v, Ref<Object>& out, ReadContext& ctx) { out = ReadObjectRef(v, ctx); }

Json Codec<Ref<Object>>::Write(const Ref<Object>& r) {
  if (!r) return nullptr;
  return {{"ref", r->name()}};
}

void Codec<TemplateRef>::Read(const Json& v, TemplateRef& out, ReadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  auto a = v.is_object() ? v.find("asset") : v.end();
  if (a == v.end() || !a->is_string()) {
    ctx.Error("expected a template {\"asset\": \"Path\"} or null");
    return;
  }
  // The path is kept even when the template does not resolve, so Write still returns what was
  // authored.
  out.path = a->get<std::string>();
  out.prefab = ctx.ResolveTemplate(out.path);
}

Json Codec<TemplateRef>::Write(const TemplateRef& r) {
  if (r.path.empty()) return nullptr;
  return {{"asset", r.path}};
}

Json Codec<TemplateRef>::Schema() {
  return {{"oneOf", Json::array({{{"type", "null"}},
                                 {{"type", "object"},
                                  {"properties", {{"asset", {{"type", "string"}}}}},
                                  {"required", Json::array({"asset"})}}})}};
}

}  // namespace wisp
