#pragma once
// Per-class registry of named operations and fields.
//
// Widgets, timed calls ("LevelSonuKapatici" after 2 s) and the script runner all
// reach a behaviour's operations by name, so each behaviour class lists its
// operations and fields once, under the names the game's scenes and scripts use.
//
//   const fc::ClassInfo& GameManager::staticClassInfo() {
//     static const fc::ClassInfo info = fc::ClassBuilder<GameManager>("GameManager")
//         .op("LevelBitir", &GameManager::LevelBitir)
//         .field("SuAktif", &GameManager::SuAktif)
//         .build();
//     return info;
//   }
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/value.h"

namespace fc {

class Behaviour;
class GameObject;

// A read-only view of a field for tests and scripts: a scalar, a reference to a
// scene object (component references resolve to their object), or an array.
struct FieldView {
  enum class Kind { Scalar, Object, Array, Opaque };
  Kind kind = Kind::Opaque;
  Value value;                      // Scalar: bool, int, float or string
  ObjectRef object;                 // Object
  std::vector<FieldView> elements;  // Array (a colour is an array of four floats)
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Behaviour&, const Value&)> invoke;
};

struct FieldInfo {
  std::string name;
  std::function<FieldView(const Behaviour&)> view;
  // Writes a scalar field; false when the field is not a scalar or the value does not fit.
  std::function<bool(Behaviour&, const Value&)> assign;
};

class ClassInfo {
 public:
  std::string name;
  std::vector<OperationInfo> operations;
  std::vector<FieldInfo> fields;

  const OperationInfo* findOperation(std::string_view n) const;
  const FieldInfo* findField(std::string_view n) const;
};

// Converts a value to the argument type an operation takes, when it fits.
// Ints convert to floats; nothing else converts.
template <class A>
std::optional<A> valueAs(const Value& v);

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

template <class M>
FieldView viewOf(const M& m) {
  FieldView v;
  if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                std::is_same_v<M, std::string>) {
    v.kind = FieldView::Kind::Scalar;
    v.value = m;
  } else if constexpr (std::is_same_v<M, ObjectRef>) {
    v.kind = FieldView::Kind::Object;
    v.object = m;
  } else if constexpr (IsRef<M>::value) {
    v.kind = FieldView::Kind::Object;
    if (m) v.object = m.owner();
  } else if constexpr (std::is_same_v<M, Color>) {
    v.kind = FieldView::Kind::Array;
    for (float c : {m.r, m.g, m.b, m.a}) v.elements.push_back(viewOf(c));
  } else if constexpr (std::is_same_v<M, Vec2>) {
    v.kind = FieldView::Kind::Array;
    for (float c : {m.x, m.y}) v.elements.push_back(viewOf(c));
  } else if constexpr (std::is_same_v<M, Vec3>) {
    v.kind = FieldView::Kind::Array;
    for (float c : {m.x, m.y, m.z}) v.elements.push_back(viewOf(c));
  } else if constexpr (IsVector<M>::value) {
    v.kind = FieldView::Kind::Array;
    for (const auto& e : m) v.elements.push_back(viewOf(e));
  } else {
    v.kind = FieldView::Kind::Opaque;
  }
  return v;
}

template <class M>
bool assignTo(M& m, const Value& value) {
  if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                std::is_same_v<M, std::string>) {
    if (auto a = valueAs<M>(value)) {
      m = *a;
      return true;
    }
  }
  return false;
}
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) { info_.name = std::move(name); }

  ClassBuilder& op(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Behaviour& b, const Value&) { (static_cast<T&>(b).*fn)(); });
  }
  template <class A>
  ClassBuilder& op(std::string name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return add(std::move(name), kindOf<Arg>(), [fn](Behaviour& b, const Value& v) {
      if (auto a = valueAs<Arg>(v)) (static_cast<T&>(b).*fn)(*a);
    });
  }
  // Operations whose C++ signature differs from their binding (for example a
  // coroutine started by name) are registered with a callable.
  ClassBuilder& op(std::string name, ArgKind kind, std::function<void(T&, const Value&)> fn) {
    return add(std::move(name), kind, [fn](Behaviour& b, const Value& v) { fn(static_cast<T&>(b), v); });
  }

  template <class M>
  ClassBuilder& field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.view = [member](const Behaviour& b) { return detail::viewOf(static_cast<const T&>(b).*member); };
    f.assign = [member](Behaviour& b, const Value& v) { return detail::assignTo(static_cast<T&>(b).*member, v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Adds the operations and fields of a base class registered earlier.
  ClassBuilder& inherit(const ClassInfo& base) {
    info_.operations.insert(info_.operations.end(), base.operations.begin(), base.operations.end());
    info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
    return *this;
  }

  ClassInfo build() { return std::move(info_); }

 private:
  template <class A>
  static constexpr ArgKind kindOf() {
    if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<A, Ref<Text>>) return ArgKind::Text;
    else static_assert(sizeof(A) == 0, "unsupported operation argument type");
  }
  ClassBuilder& add(std::string name, ArgKind kind, std::function<void(Behaviour&, const Value&)> fn) {
    info_.operations.push_back(OperationInfo{std::move(name), kind, std::move(fn)});
    return *this;
  }
  ClassInfo info_;
};

template <class A>
std::optional<A> valueAs(const Value& v) {
  if (const A* a = std::get_if<A>(&v)) return *a;
  if constexpr (std::is_same_v<A, float>) {
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  }
  return std::nullopt;
}

}  // namespace fc

// Declares the class registry hooks inside a behaviour class.
#define FC_BEHAVIOUR(ClassName)                                                            \
 public:                                                                                   \
  static const ::fc::ClassInfo& staticClassInfo();                                         \
  const ::fc::ClassInfo& classInfo() const override { return staticClassInfo(); }          \
  std::unique_ptr<::fc::Component> clone() const override {                                \
    return std::make_unique<ClassName>(*this);                                              \
  }                                                                                        \
                                                                                           \
 private:
