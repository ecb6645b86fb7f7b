/*
 * Builds one JSON Schema from the type registry and a handwritten description of scene objects.
 * Registered types become definitions through TypeSchema, and the shared AnyComponent and Object
 * definitions join them by reference, so objects can hold components and further objects to any
 * depth.
 */
#include "schema.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {

Json TypeSchema(const TypeInfo& type) {
  Json properties = Json::object();
  Json required = Json::array();
  // These keys are added for components only. The required constant "type" is what tells the
  // alternatives of AnyComponent apart.
  if (type.kind == TypeInfo::Kind::Component) {
    properties["type"] = {{"const", type.name}};
    properties["enabled"] = {{"type", "boolean"}};
    properties["comment"] = {{"type", "string"}};
    required.push_back("type");
  }
  for (const FieldInfo* f : type.AllFields()) {
    Json s = f->schema();
    s["description"] = f->typeName;
    // A null default is left out instead of being offered to authors as a value.
    if (!f->defaultValue.is_null()) s["default"] = f->defaultValue;
    properties[f->name] = std::move(s);
  }
  // With additionalProperties false, a misspelt field fails validation instead of passing
  // unnoticed.
  Json entry = {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
  if (!required.empty()) entry["required"] = required;
  // The list is information for readers: validators ignore keywords they do not know. A method
  // Open without an argument appears as "Open()".
  Json methods = Json::array();
  for (const MethodInfo* m : type.AllMethods())
    methods.push_back(m->name + "(" + (m->arg == ArgKind::None ? "" : ArgKindName(m->arg)) + ")");
  if (!methods.empty()) entry["x-entryPoints"] = methods;
  return entry;
}

// Nothing here comes from the registry, so a new object key must be added by hand or validation
// rejects it. "scale" takes three numbers or a single one.
Json ObjectSchema() {
  Json vec3 = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
  return {{"type", "object"},
          {"properties",
           {{"id", {{"type", "string"}}},
            {"name", {{"type", "string"}}},
            {"tag", {{"type", "string"}}},
            {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
            {"active", {{"type", "boolean"}}},
            {"position", vec3},
            {"rotation", vec3},
            {"scale", {{"oneOf", Json::array({vec3, {{"type", "number"}}})}}},
            {"template", {{"type", "string"}}},
            {"overrides", {{"type", "object"}}},
            {"comment", {{"type", "string"}}},
            {"components", {{"type", "array"}, {"items", {{"$ref", "#/definitions/AnyComponent"}}}}},
            {"children", {{"type", "array"}, {"items", {{"$ref", "#/definitions/Object"}}}}}}},
          {"additionalProperties", false}};
}

}  // namespace

Json BuildSchema() {
  Json definitions = Json::object();
  Json anyComponent = Json::array();
  for (const auto& [name, type] : TypeRegistry::Get().all()) {
    if (type->kind == TypeInfo::Kind::Object) continue;
    definitions[name] = TypeSchema(*type);
    // A component without `create` keeps its definition but is not accepted in a "components"
    // list.
    if (type->kind == TypeInfo::Kind::Component && type->create)
      anyComponent.push_back({{"$ref", "#/definitions/" + name}});
  }
  definitions["AnyComponent"] = {{"oneOf", anyComponent}};
  definitions["Object"] = ObjectSchema();
  Json sceneFile = {{"type", "object"},
                    {"properties", {{"objects", {{"type", "array"}, {"items", {{"$ref", "#/definitions/Object"}}}}}}},
                    {"required", Json::array({"objects"})}};
  Json schema = Json::object();
  schema["$schema"] = "http://json-schema.org/draft-07/schema#";
  schema["title"] = "Wisp content";
  // oneOf demands exactly one match. A scene must have "objects" and an Object may not have it, so
  // no file fits both.
  schema["oneOf"] = Json::array({Json{{"$ref", "#/definitions/Object"}}, sceneFile});
  schema["definitions"] = std::move(definitions);
  return schema;
}

}  // namespace wisp
