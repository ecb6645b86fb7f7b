// The type registry. Every component and authored record registers in one block at the end of
// its .cpp:
//
//   WISP_COMPONENT(LevelView, Component) {
//     t.Field("useSkin", &LevelView::useSkin);
//     t.Field("OnLevelStart", &LevelView::OnLevelStart);
//     t.Method("WinLevel", &LevelView::WinLevel);
//     t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);  // field + entry point
//   }
//
// Names are the authored ones, letter for letter. The named base must be a C++ base of the type
// (checked when it compiles); duplicate names and unknown bases are fatal when the registry is
// first used.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/reflect/codec.h"
#include "platform/reflect/type_of.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"

namespace wisp {

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Null when no type has this name.
  const TypeInfo* Find(std::string_view name);
  const std::map<std::string, TypeInfo*, std::less<>>& all();
  // The pseudo-type of objects themselves (SetActive and friends).
  const TypeInfo& objectType();

  TypeInfo& Add(std::string name, std::string baseName, TypeInfo::Kind kind);

 private:
  void Finalize();
  std::map<std::string, TypeInfo*, std::less<>> types_;
  std::vector<std::unique_ptr<TypeInfo>> owned_;
  std::vector<std::string> duplicates_;
  bool finalized_ = false;
};

template <class T>
const TypeInfo* TypeInfoOf() {
  TypeRegistry::Get().all();  // resolves bases on first use
  return TypeOf<T>::info;
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // An authored field; its default is the value a new instance has.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
    FieldInfo f;
    f.name = name;
    f.typeName = Codec<M>::TypeName();
    f.read = [member](void* self, const Json& v, ReadContext& ctx) {
      Codec<M>::Read(v, static_cast<T*>(self)->*member, ctx);
    };
    f.write = [member](const void* self) {
      return Codec<M>::Write(static_cast<const T*>(self)->*member);
    };
    f.schema = [] { return Codec<M>::Schema(); };
    info_.fields.push_back(std::move(f));
    defaultsFrom_.push_back(info_.fields.size() - 1);
    return *this;
  }

  // An authored field its owner must hear of: content sets it through `setter` (a method taking
  // the new value), reading the field's value first so a partial record keeps the rest.
  template <class M, class C, class R, class S, class A>
  TypeBuilder& FieldBySetter(const char* name, M C::*member, R (S::*setter)(A)) {
    Field(name, member);
    info_.fields.back().read = [member, setter](void* self, const Json& v, ReadContext& ctx) {
      T& owner = *static_cast<T*>(self);
      M value = owner.*member;
      Codec<M>::Read(v, value, ctx);
      (owner.*setter)(std::move(value));
    };
    return *this;
  }
  // The same, and an entry point of that name calling `setter`.
  template <class M, class C, class R, class S, class A>
  TypeBuilder& PropertyBySetter(const char* name, M C::*member, R (S::*setter)(A)) {
    FieldBySetter(name, member, setter);
    return Method(name, setter);
  }

  // An authored field that event lists can also set by the same name: through `setter` (a method
  // taking the new value) when there is one, else by assigning the field.
  template <class M, class C>
  TypeBuilder& Property(const char* name, M C::*member) {
    Field(name, member);
    return Add(name, ArgKindOf<M>(), ArgTypeOf<M>(), [member](MethodTarget self, const Value& v) {
      if (T* t = Self(self)) t->*member = ValueAs<M>(v);
    });
  }
  template <class M, class C, class R, class S, class A>
  TypeBuilder& Property(const char* name, M C::*member, R (S::*setter)(A)) {
    Field(name, member);
    return Method(name, setter);
  }

  // An entry point: a method with no argument or one bool/int/float/string/Vec2/object/component.
  template <class R, class C>
  TypeBuilder& Method(const char* name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    return Add(name, ArgKind::None, nullptr, [fn](MethodTarget self, const Value&) {
      if (T* t = Self(self)) (t->*fn)();
    });
  }
  template <class R, class C, class A>
  TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    return Add(name, ArgKindOf<A>(), ArgTypeOf<A>(), [fn](MethodTarget self, const Value& v) {
      if (T* t = Self(self)) (t->*fn)(ValueAs<A>(v));
    });
  }
  // An entry point written as a function of the instance (SetActive and the like).
  template <class A>
  TypeBuilder& Setter(const char* name, void (*fn)(T&, A)) {
    return Add(name, ArgKindOf<A>(), ArgTypeOf<A>(), [fn](MethodTarget self, const Value& v) {
      if (T* t = Self(self)) fn(*t, ValueAs<A>(v));
    });
  }
  TypeBuilder& Call(const char* name, void (*fn)(T&)) {
    return Add(name, ArgKind::None, nullptr, [fn](MethodTarget self, const Value&) {
      if (T* t = Self(self)) fn(*t);
    });
  }

  // Captures the defaults from a fresh instance (called by the registration macro).
  void CaptureDefaults() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      if constexpr (std::is_base_of_v<Component, T>) {
        T probe;
        for (size_t i : defaultsFrom_) info_.fields[i].defaultValue = info_.fields[i].write(&probe);
      } else {
        T probe{};
        for (size_t i : defaultsFrom_) info_.fields[i].defaultValue = info_.fields[i].write(&probe);
      }
    }
  }

 private:
  // The instance an entry point is called on; null when the target is not of this kind.
  static T* Self(MethodTarget target) {
    if constexpr (std::is_same_v<T, Object>) {
      return target.object();
    } else {
      static_assert(std::is_base_of_v<Component, T>, "entry points belong to objects and components");
      return target.component() ? static_cast<T*>(target.component()) : nullptr;
    }
  }
  // The address of the argument's type slot: registration order across files is unknown, so the
  // slot is read when the method is bound, not now.
  template <class A>
  static TypeInfo* const* ArgTypeOf() {
    using D = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
    if constexpr (std::is_base_of_v<Component, D>) return &TypeOf<D>::info;
    return nullptr;
  }
  template <class A>
  static decltype(auto) ValueAs(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return std::get<bool>(v);
    else if constexpr (std::is_same_v<D, int>) return std::get<int>(v);
    else if constexpr (std::is_same_v<D, float>) return std::get<float>(v);
    else if constexpr (std::is_same_v<D, std::string>) return std::get<std::string>(v);
    else if constexpr (std::is_same_v<D, Vec2>) return std::get<Vec2>(v);
    else if constexpr (std::is_same_v<D, Object*>) return std::get<Ref<Object>>(v).get();
    else if constexpr (std::is_same_v<D, Ref<Object>>) return std::get<Ref<Object>>(v);
    else if constexpr (std::is_pointer_v<D>) {
      using C = std::remove_pointer_t<D>;
      return dynamic_cast<C*>(std::get<Ref<Component>>(v).get());
    } else {
      static_assert(sizeof(D) == 0, "entry points take bool, int, float, string, Vec2, Object* or a component pointer");
    }
  }
  TypeBuilder& Add(const char* name, ArgKind kind, TypeInfo* const* argType,
                   std::function<void(MethodTarget, const Value&)> invoke) {
    MethodInfo m;
    m.name = name;
    m.arg = kind;
    m.argTypeSlot = argType;
    m.invoke = std::move(invoke);
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
  std::vector<size_t> defaultsFrom_;
};

namespace reflect_detail {
template <class T>
struct Registrar {
  Registrar(const char* name, const char* base, TypeInfo::Kind kind, void (*bind)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::Get().Add(name, base, kind);
    TypeOf<T>::info = &info;
    info.abstract = std::is_abstract_v<T>;
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (std::is_same_v<T, Component>)
        info.isInstance = [](const Component&) { return true; };
      else
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
      // &T::OnTriggerStay names Component's own unless T or a base between overrides it.
      info.hearsTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
      info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
      info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
      info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
    TypeBuilder<T> builder(info);
    bind(builder);
    builder.CaptureDefaults();
  }
};
}  // namespace reflect_detail

#define WISP_REFLECT_CAT2(a, b) a##b
#define WISP_REFLECT_CAT(a, b) WISP_REFLECT_CAT2(a, b)
// Numbered by __COUNTER__, not __LINE__: files compiled together (a unity build) may register on
// the same line.
#define WISP_REGISTER_TYPE(Type, Name, Base, Kind) WISP_REGISTER_TYPE_AS(__COUNTER__, Type, Name, Base, Kind)
#define WISP_REGISTER_TYPE_AS(n, Type, Name, Base, Kind)                                  \
  static void WISP_REFLECT_CAT(wisp_bind_, n)(::wisp::TypeBuilder<Type> & t);             \
  static ::wisp::reflect_detail::Registrar<Type> WISP_REFLECT_CAT(wisp_registrar_, n)(    \
      Name, Base, Kind, &WISP_REFLECT_CAT(wisp_bind_, n));                                 \
  static void WISP_REFLECT_CAT(wisp_bind_, n)([[maybe_unused]] ::wisp::TypeBuilder<Type> & t)

#define WISP_CHECK_BASE(Type, Base) \
  static_assert(std::is_base_of_v<Base, Type> && !std::is_same_v<Base, Type>, #Type " does not derive from " #Base)

// A component type authored in content, with its base ("Component" for direct ones).
#define WISP_COMPONENT(Type, Base) \
  WISP_CHECK_BASE(Type, Base);     \
  WISP_REGISTER_TYPE(Type, #Type, #Base, ::wisp::TypeInfo::Kind::Component)
// A component type whose C++ base is a template the registry does not know (Singleton<T>).
#define WISP_COMPONENT_NAMED(Type, Name, BaseName) \
  WISP_CHECK_BASE(Type, ::wisp::Component);        \
  WISP_REGISTER_TYPE(Type, Name, BaseName, ::wisp::TypeInfo::Kind::Component)
// A plain authored record (a value inside fields).
#define WISP_STRUCT(Type) WISP_REGISTER_TYPE(Type, #Type, "", ::wisp::TypeInfo::Kind::Struct)
#define WISP_STRUCT_DERIVED(Type, Base) \
  WISP_CHECK_BASE(Type, Base);          \
  WISP_REGISTER_TYPE(Type, #Type, #Base, ::wisp::TypeInfo::Kind::Struct)

}  // namespace wisp
