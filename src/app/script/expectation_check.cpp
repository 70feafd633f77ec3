#include "app/script/expectation_check.h"

#include <fmt/format.h>

#include <variant>

#include "app/script/script_error.h"
#include "platform/widgets.h"

namespace fc::script {
namespace {

constexpr double kFloatTolerance = 0.000001;
constexpr double kPositionTolerance = 0.001;

// What an expectation observed.
using Observed = std::variant<bool, int, float, std::string, std::vector<float>>;

std::string describe(const Observed& o) {
  struct V {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
    std::string operator()(const std::vector<float>& v) const { return fmt::format("{}", fmt::join(v, " ")); }
  };
  return std::visit(V{}, o);
}

std::optional<double> numberOf(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return *f;
  return std::nullopt;
}

std::vector<float> components(Vec3 v) { return {v.x, v.y, v.z}; }
std::vector<float> components(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

CheckOutcome ExpectationCheck::check(const Expect& e, int line) {
  auto fail = [&](const std::string& message) -> ScriptError { return ScriptError(line, message); };
  auto object = [&]() -> GameObject& { return resolver_.object(e.object, line); };

  Observed got;
  double defaultTolerance = kFloatTolerance;
  switch (e.subject) {
    case Subject::Key: got = static_cast<int>(engine_.store().getInt(e.name)); break;
    case Subject::TextKey: got = engine_.store().getString(e.name); break;
    case Subject::Active: got = object().activeInHierarchy(); break;
    case Subject::ActiveSelf: got = object().activeSelf(); break;
    case Subject::Text: {
      GameObject& g = object();
      const auto* t = g.getComponent<Text>();
      if (!t) throw fail(fmt::format("{} (\"{}\") has no text", e.object.text(), g.name()));
      got = t->text;
      break;
    }
    case Subject::Fill: {
      GameObject& g = object();
      const auto* image = g.getComponent<Image>();
      if (!image) throw fail(fmt::format("{} (\"{}\") has no image", e.object.text(), g.name()));
      got = image->fillAmount();
      break;
    }
    case Subject::Colour: {
      GameObject& g = object();
      if (const auto* image = g.getComponent<Image>()) got = components(image->color);
      else if (const auto* t = g.getComponent<Text>()) got = components(t->color);
      else throw fail(fmt::format("{} (\"{}\") has no image or text with a colour", e.object.text(), g.name()));
      break;
    }
    case Subject::Interactable: {
      GameObject& g = object();
      if (const auto* b = g.getComponent<Button>()) got = b->interactable;
      else if (const auto* t = g.getComponent<Toggle>()) got = t->interactable;
      else throw fail(fmt::format("{} (\"{}\") is not a button or a toggle", e.object.text(), g.name()));
      break;
    }
    case Subject::Position:
      got = components(object().transform().position());
      defaultTolerance = kPositionTolerance;
      break;
    case Subject::TimeScale: got = engine_.time().timeScale; break;
    case Subject::Scene: got = engine_.activeSceneIndex(); break;
    case Subject::Count:
      resolver_.noteClasses();
      if (!resolver_.knowsClass(e.name)) throw fail(fmt::format("unknown class '{}'", e.name));
      got = static_cast<int>(resolver_.active(e.name).size());
      break;
    case Subject::LogContains: {
      bool found = false;
      for (const Log::Line& l : engine_.log().lines())
        if (l.level == Log::Level::Debug && l.text.find(e.name) != std::string::npos) found = true;
      if (found) return {true, {}};
      return {false, "no such debug line"};
    }
    case Subject::LogCount: got = static_cast<int>(engine_.log().count(e.name)); break;
    case Subject::Errors: got = static_cast<int>(engine_.log().errorCount()); break;
    case Subject::Field: {
      const Resolved r = resolver_.resolve(e.field, line);
      const FieldView& v = *r.field;
      const std::string path = e.field.text();
      if (e.length) {
        if (v.kind != FieldView::Kind::Array) throw fail(fmt::format("{} is not an array; it has no length", path));
        got = static_cast<int>(v.elements.size());
      } else if (v.kind == FieldView::Kind::Scalar) {
        if (const bool* b = std::get_if<bool>(&v.value)) got = *b;
        else if (const int* i = std::get_if<int>(&v.value)) got = *i;
        else if (const float* f = std::get_if<float>(&v.value)) got = *f;
        else if (const std::string* s = std::get_if<std::string>(&v.value)) got = *s;
        else throw fail(fmt::format("{} holds no value scripts can read", path));
      } else if (v.kind == FieldView::Kind::Object) {
        // An object reference compares as the name of the object, "" when empty.
        const GameObject* g = v.object.get();
        got = g ? g->name() : std::string();
      } else if (v.kind == FieldView::Kind::Array) {
        throw fail(fmt::format("{} is an array; compare {}[i] or {}.length", path, path, path));
      } else {
        throw fail(fmt::format("{} holds a value scripts cannot read", path));
      }
      break;
    }
  }

  const double tolerance = e.tolerance.value_or(defaultTolerance);
  const Value& want = e.expected.front();
  bool passed = false;
  if (const bool* b = std::get_if<bool>(&got)) {
    const bool* w = std::get_if<bool>(&want);
    if (!w) throw fail(fmt::format("{} is true or false, not {}", e.subjectText, e.expectedText));
    passed = compareEquality(*b == *w, e.op);
  } else if (const std::string* s = std::get_if<std::string>(&got)) {
    const std::string* w = std::get_if<std::string>(&want);
    if (!w) throw fail(fmt::format("{} is a text, compared with {}", e.subjectText, e.expectedText));
    passed = compareEquality(*s == *w, e.op);
  } else if (const std::vector<float>* v = std::get_if<std::vector<float>>(&got)) {
    bool equal = v->size() == e.expected.size();
    for (size_t i = 0; equal && i < v->size(); ++i)
      equal = compareNumbers((*v)[i], Comparison::Equal, *numberOf(e.expected[i]), tolerance);
    passed = compareEquality(equal, e.op);
  } else {
    const double actual = std::holds_alternative<int>(got) ? std::get<int>(got) : std::get<float>(got);
    const std::optional<double> w = numberOf(want);
    if (!w) throw fail(fmt::format("{} is a number, compared with {}", e.subjectText, e.expectedText));
    // Whole numbers compare exactly unless a tolerance is given.
    const bool whole = std::holds_alternative<int>(got) && std::holds_alternative<int>(want);
    passed = compareNumbers(actual, e.op, *w, e.tolerance.value_or(whole ? 0.0 : tolerance));
  }
  return {passed, describe(got)};
}

}  // namespace fc::script
