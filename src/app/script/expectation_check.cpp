/*
 * Evaluates one parsed `expect` line in two stages. First check() reads what the subject names,
 * from a component, an engine service, the log or a behaviour's field, into a single Observed
 * variant. Then it compares that with the expected literals, choosing the comparison by the type
 * that was observed. An object, component or service that is missing, or a literal of the wrong
 * type, throws ScriptError with the line number; a comparison that merely does not hold comes back
 * as an outcome with `passed` false. The class keeps nothing of its own between calls.
 */
#include "app/script/expectation_check.h"

#include <fmt/format.h>

#include <cmath>
#include <variant>

#include "app/script/component_kinds.h"
#include "app/script/script_error.h"
#include "platform/ads_sdk.h"
#include "platform/audio.h"
#include "platform/consent_sdk.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace fc::script {
namespace {

// Used for fractions when the line writes no `~` and the subject sets nothing coarser; colours,
// fills, volumes and texture offsets stay on it.
constexpr double kFloatTolerance = 0.000001;
// For positions, scales, anchored positions and sizes.
constexpr double kPositionTolerance = 0.001;
// In degrees, for each Euler component of a rotation.
constexpr double kAngleTolerance = 0.01;

// What an expectation observed. Whole numbers are 64-bit, so that every int
// the game keeps compares exactly; fractions stay floats, as the game holds
// them, so that messages show them as written.
using Observed = std::variant<bool, int64_t, float, std::string, std::vector<float>>;

// Fills CheckOutcome::got. Texts get quotes, so that an empty one still shows, and the components
// of a vector are joined by blanks as a script writes them: 0.5 and 1.5 read as `0.5 1.5`.
std::string describe(const Observed& o) {
  struct V {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
    std::string operator()(const std::vector<float>& v) const { return fmt::format("{}", fmt::join(v, " ")); }
  };
  return std::visit(V{}, o);
}

// Gives nothing for true, false and texts, which is how check() notices a number compared with
// something else. A whole number beyond 2^53 may be rounded here, so whole against whole goes
// through compareWhole() instead.
std::optional<double> numberOf(const Literal& v) {
  if (const int64_t* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const double* d = std::get_if<double>(&v)) return *d;
  return std::nullopt;
}

// The order of the components is the order in which an `expect` line must write its values; a
// colour includes its alpha.
std::vector<float> components(Vec2 v) { return {v.x, v.y}; }
std::vector<float> components(Vec3 v) { return {v.x, v.y, v.z}; }
std::vector<float> components(Color c) { return {c.r, c.g, c.b, c.a}; }

// Whole numbers compare exactly, or within a tolerance when one is given.
bool compareWhole(int64_t actual, Comparison c, int64_t expected, std::optional<double> tolerance) {
  // With a tolerance both sides go through double; without one they stay integers.
  // 9007199254740993 == 9007199254740992 is false below, although both become the same double.
  if (tolerance)
    return compareNumbers(static_cast<double>(actual), c, static_cast<double>(expected), *tolerance);
  switch (c) {
    case Comparison::Equal: return actual == expected;
    case Comparison::NotEqual: return actual != expected;
    case Comparison::Less: return actual < expected;
    case Comparison::LessEqual: return actual <= expected;
    case Comparison::Greater: return actual > expected;
    case Comparison::GreaterEqual: return actual >= expected;
  }
  return false;
}

// The component of type T on the object a line names, or an error saying what is missing.
template <class T>
T& componentOf(GameObject& g, const ObjectName& named, const char* what, int line) {
  // The message gives both the reference as written and the name of the object found, because a
  // path alone does not show which object it led to.
  T* c = g.getComponent<T>();
  if (!c) throw ScriptError(line, fmt::format("{} (\"{}\") has no {}", named.text(), g.name(), what));
  return *c;
}

// Angles that differ by whole turns are the same rotation: 0 reads as 360, -180 as 180.
double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

}  // namespace

CheckOutcome ExpectationCheck::check(const Expect& e, int line) {
  // Builds the error without throwing it, so that each use reads `throw fail(...)` and the
  // compiler sees that the branch ends there.
  auto fail = [&](const std::string& message) -> ScriptError { return ScriptError(line, message); };
  // Resolved only on demand: subjects such as the time scale or the banner carry no object name,
  // and looking one up for them would fail.
  auto object = [&]() -> GameObject& { return resolver_.object(e.object, line); };
  // Goes through std::string on purpose: under older library rules a bare character pointer
  // assigned to the variant could become its bool.
  auto word = [&](const std::string& w) -> Observed { return w; };

  Observed got;
  // The cases below may replace it; a tolerance written on the line wins over both.
  double defaultTolerance = kFloatTolerance;
  // Set for rotations alone, where components are compared around the full circle.
  bool angles = false;
  switch (e.subject) {
    // The cast picks the 64-bit alternative outright, so that the value takes the exact path for
    // whole numbers in the second stage.
    case Subject::Key: got = static_cast<int64_t>(engine_.store().getInt(e.name)); break;
    case Subject::TextKey: got = engine_.store().getString(e.name); break;
    case Subject::Active: got = object().activeInHierarchy(); break;
    case Subject::ActiveSelf: got = object().activeSelf(); break;
    // Asks the resolver directly and not through object(), since a missing object is an answer
    // here and not an error.
    case Subject::Exists: got = resolver_.exists(e.object, line); break;
    case Subject::Text: got = componentOf<Text>(object(), e.object, "text", line).text; break;
    case Subject::Fill: got = componentOf<Image>(object(), e.object, "image", line).fillAmount(); break;
    case Subject::Colour: {
      // An image first, then a sprite, then a mesh's material, then a text.
      GameObject& g = object();
      if (const auto* image = g.getComponent<Image>()) got = components(image->color);
      else if (const auto* sprite = g.getComponent<SpriteRenderer>()) got = components(sprite->color);
      else if (const auto* mesh = g.getComponent<MeshRenderer>()) got = components(mesh->material.color);
      else if (const auto* t = g.getComponent<Text>()) got = components(t->color);
      else
        throw fail(fmt::format("{} (\"{}\") has no image, sprite, material or text with a colour", e.object.text(),
                               g.name()));
      break;
    }
    case Subject::Interactable: {
      GameObject& g = object();
      // On an object with both, the button decides and the toggle is not looked at.
      if (const auto* b = g.getComponent<Button>()) got = b->interactable;
      else if (const auto* t = g.getComponent<Toggle>()) got = t->interactable;
      else throw fail(fmt::format("{} (\"{}\") is not a button or a toggle", e.object.text(), g.name()));
      break;
    }
    case Subject::Enabled: {
      GameObject& g = object();
      // The name may be a component kind or a behaviour class; the parser has checked only that it
      // is spelled like an identifier.
      const Component* c = findComponent(g, e.name);
      if (!c)
        throw fail(fmt::format("{} (\"{}\") has no {} (a component kind: {}; or a behaviour class)",
                               e.object.text(), g.name(), e.name, componentKindList()));
      got = c->enabled();
      break;
    }
    case Subject::Playing:
      got = componentOf<AudioSource>(object(), e.object, "audio source", line).isPlaying();
      break;
    case Subject::Clip: {
      const AudioSource& a = componentOf<AudioSource>(object(), e.object, "audio source", line);
      // A source without a clip reads as an empty text, so that a script can expect that none is
      // set.
      got = a.clip ? a.clip->name : std::string();
      break;
    }
    case Subject::Volume: got = componentOf<AudioSource>(object(), e.object, "audio source", line).volume; break;
    case Subject::Emitting:
      got = componentOf<ParticleSystem>(object(), e.object, "particle system", line).isEmitting();
      break;
    case Subject::Position:
      got = components(object().transform().position());
      defaultTolerance = kPositionTolerance;
      break;
    case Subject::LocalPosition:
      got = components(object().transform().localPosition());
      defaultTolerance = kPositionTolerance;
      break;
    case Subject::Scale:
      got = components(object().transform().localScale());
      defaultTolerance = kPositionTolerance;
      break;
    case Subject::Rotation:
      // Compared component by component, so the line has to write the triple that toEulerDegrees()
      // yields, give or take whole turns; another triple for the same orientation does not match.
      got = components(toEulerDegrees(object().transform().rotation()));
      defaultTolerance = kAngleTolerance;
      angles = true;
      break;
    case Subject::Offset:
      got = components(
          componentOf<MeshRenderer>(object(), e.object, "renderer with a material", line).material.textureOffset);
      break;
    case Subject::Anchored:
      got = components(componentOf<RectTransform>(object(), e.object, "widget rectangle", line).anchoredPosition);
      defaultTolerance = kPositionTolerance;
      break;
    case Subject::Size:
      got = components(componentOf<RectTransform>(object(), e.object, "widget rectangle", line).rectSize());
      defaultTolerance = kPositionTolerance;
      break;
    case Subject::On: got = componentOf<Toggle>(object(), e.object, "toggle", line).isOn(); break;
    case Subject::SliderValue: got = componentOf<Scrollbar>(object(), e.object, "scrollbar", line).value(); break;
    // The parser admits one value here, a whole number or a text, so front() exists and the two
    // branches cover both.
    case Subject::Quality:
      // The level's name against a text, its index against a number.
      if (std::holds_alternative<std::string>(e.expected.front())) got = engine_.quality().currentLevel().name;
      else got = static_cast<int64_t>(engine_.quality().current());
      break;
    case Subject::Banner: {
      // A run may have no such service. That is an error and not a failed expectation, and the
      // same holds for the consent SDK and the driving controls below.
      const auto* ads = engine_.service<AdsSdk>();
      if (!ads) throw fail("no ads SDK in this run");
      const AdScreen s = ads->screen();
      // Visibility is tested first, so "hidden" means a live banner view that is not visible and
      // "none" means no live view.
      got = word(s.bannerVisible ? "shown" : s.bannerViewLive ? "hidden" : "none");
      break;
    }
    case Subject::AdShown: {
      const auto* ads = engine_.service<AdsSdk>();
      if (!ads) throw fail("no ads SDK in this run");
      // These words have to match the list the parser allows for `expect ad`; a new kind of ad
      // needs both places.
      switch (ads->screen().fullScreen) {
        case FullScreenKind::None: got = word("none"); break;
        case FullScreenKind::Interstitial: got = word("interstitial"); break;
        case FullScreenKind::Rewarded: got = word("rewarded"); break;
      }
      break;
    }
    case Subject::ConsentShown: {
      const auto* consent = engine_.service<ConsentSdk>();
      if (!consent) throw fail("no consent SDK in this run");
      got = word(consent->formShowing() ? "shown" : "hidden");
      break;
    }
    case Subject::ConsentStatusValue: {
      const auto* consent = engine_.service<ConsentSdk>();
      if (!consent) throw fail("no consent SDK in this run");
      // Compared by the enumerator's number, since the parser takes only a whole number for this
      // subject; the layout below works the same way.
      got = static_cast<int64_t>(consent->consentStatus());
      break;
    }
    case Subject::EngineState:
      got = word(componentOf<VehicleController>(object(), e.object, "vehicle controller", line).engineRunning()
                     ? "running"
                     : "stopped");
      break;
    case Subject::Layout: {
      const auto* controls = engine_.service<DrivingControls>();
      if (!controls) throw fail("no driving controls in this run");
      got = static_cast<int64_t>(controls->layout());
      break;
    }
    case Subject::Constraints:
      // Only the full freeze reads as "all"; a partial one reads as "none".
      got = word(componentOf<Rigidbody>(object(), e.object, "rigid body", line).constraints == Constraints::FreezeAll
                     ? "all"
                     : "none");
      break;
    case Subject::TimeScale: got = engine_.time().timeScale; break;
    case Subject::Scene: got = static_cast<int64_t>(engine_.activeSceneIndex()); break;
    case Subject::Count:
      resolver_.noteClasses();
      // An unknown class is an error, since a misspelt name would otherwise pass as a count of 0.
      if (!resolver_.knowsClass(e.name)) throw fail(fmt::format("unknown class '{}'", e.name));
      got = static_cast<int64_t>(resolver_.active(e.name).size());
      break;
    case Subject::LogContains:
    case Subject::LogErrorContains: {
      // The level must match exactly: an error line does not satisfy `log contains`, nor a debug
      // line `log error contains`. The text is a case-sensitive part of the line.
      const Log::Level level = e.subject == Subject::LogContains ? Log::Level::Debug : Log::Level::Error;
      for (const Log::Line& l : engine_.log().lines())
        if (l.level == level && l.text.find(e.name) != std::string::npos) return {true, {}};
      // Returns before the comparison stage, which this subject could not go through: the parser
      // leaves `expected` empty for it. The outcome holds a reason in place of an observed value.
      return {false, level == Log::Level::Debug ? "no such debug line" : "no such error line"};
    }
    case Subject::LogCount:
    case Subject::LogErrorCount: {
      const Log::Level level = e.subject == Subject::LogCount ? Log::Level::Debug : Log::Level::Error;
      got = static_cast<int64_t>(engine_.log().count(e.name, level));
      break;
    }
    case Subject::Errors: got = static_cast<int64_t>(engine_.log().errorCount()); break;
    case Subject::Field: {
      // Both ways of naming a field end with its view in `read`, and `path` follows along as the
      // name shown in messages.
      std::optional<FieldView> read;
      std::string path = e.field.text();
      if (e.onObject) {
        GameObject& g = object();
        // The parser lets through exactly one step for this form, so front() exists and no further
        // step is dropped.
        const FieldStep& step = e.field.fields.front();
        // Tells two failures apart: no such component on the object, or a component without that
        // field. It is tested before `read`, so that the message names the first thing missing.
        bool has = false;
        read = componentField(g, e.field.className, step.name, has);
        path = fmt::format("{} {}.{}", e.object.text(), e.field.className, step.name);
        if (!has) throw fail(fmt::format("{} (\"{}\") has no {}", e.object.text(), g.name(), e.field.className));
        if (!read) {
          const std::string known = componentFieldList(e.field.className);
          // The hint is left out when "enabled" is the whole list of fields.
          throw fail(fmt::format("{} has no field '{}'{}", e.field.className, step.name,
                                 known == "enabled" ? "" : fmt::format(" (its fields: {})", known)));
        }
        if (step.element) {
          if (read->kind != FieldView::Kind::Array) throw fail(fmt::format("{} is not an array", path));
          // The parser has refused negative indexes, so only the upper end needs a test: an array
          // of 3 takes 0 to 2, and 3 throws.
          if (*step.element >= static_cast<int>(read->elements.size()))
            throw fail(fmt::format("{}[{}]: the array has {} elements", path, *step.element, read->elements.size()));
          // Copied out first because the element lives inside `*read`; assigning it straight over
          // its own container would overwrite the source while it is read.
          FieldView element = read->elements[static_cast<size_t>(*step.element)];
          read = std::move(element);
          path += fmt::format("[{}]", *step.element);
        }
      } else {
        read = resolver_.resolve(e.field, line).field;
      }
      const FieldView& v = *read;
      // Comes before the kinds, because an array without `.length` or an index is refused further
      // down.
      if (e.length) {
        if (v.kind != FieldView::Kind::Array) throw fail(fmt::format("{} is not an array; it has no length", path));
        got = static_cast<int64_t>(v.elements.size());
      } else if (v.kind == FieldView::Kind::Scalar) {
        // An int is widened and so compares exactly with a whole number, while a float stays a
        // float. A scalar holding none of these four types is an error.
        if (const bool* b = std::get_if<bool>(&v.value)) got = *b;
        else if (const int* i = std::get_if<int>(&v.value)) got = static_cast<int64_t>(*i);
        else if (const float* f = std::get_if<float>(&v.value)) got = *f;
        else if (const std::string* s = std::get_if<std::string>(&v.value)) got = *s;
        else throw fail(fmt::format("{} holds no value scripts can read", path));
      } else if (v.kind == FieldView::Kind::Object) {
        // An object reference compares as the name of the object, "" when empty.
        const GameObject* g = v.object.get();
        // Takes the name only when the reference still leads to an object.
        got = g ? g->name() : std::string();
      } else if (v.kind == FieldView::Kind::Array) {
        throw fail(fmt::format("{} is an array; compare {}[i] or {}.length", path, path, path));
      } else {
        throw fail(fmt::format("{} holds a value scripts cannot read", path));
      }
      break;
    }
  }

  // A written `~0` counts as given, so it asks for an exact match and does not fall back to the
  // default.
  const double tolerance = e.tolerance.value_or(defaultTolerance);
  // Only the vector branch looks beyond this first value.
  const Literal& want = e.expected.front();
  bool passed = false;
  // The observed type decides, not the literal. The parser cannot know the type of a `field`, so a
  // mismatch there first shows up in the checks below.
  if (const bool* b = std::get_if<bool>(&got)) {
    const bool* w = std::get_if<bool>(&want);
    if (!w) throw fail(fmt::format("{} is true or false, not {}", e.subjectText, e.expectedText));
    // The operator is == or != by now: the parser refuses an ordering against a literal that is
    // not a number.
    passed = compareEquality(*b == *w, e.op);
  } else if (const std::string* s = std::get_if<std::string>(&got)) {
    const std::string* w = std::get_if<std::string>(&want);
    if (!w) throw fail(fmt::format("{} is a text, compared with {}", e.subjectText, e.expectedText));
    passed = compareEquality(*s == *w, e.op);
  } else if (const std::vector<float>* v = std::get_if<std::vector<float>>(&got)) {
    bool equal = v->size() == e.expected.size();
    for (size_t i = 0; equal && i < v->size(); ++i) {
      // Dereferenced without a test because the parser accepts nothing but numbers for vector
      // subjects.
      const double w = *numberOf(e.expected[i]);
      // An observed 359.995 against 0 leaves a remainder of -0.005, which is within 0.01 and so
      // passes.
      equal = angles ? angleBetween((*v)[i], w) <= tolerance
                     : compareNumbers((*v)[i], Comparison::Equal, static_cast<float>(w), tolerance);
    }
    // The components are reduced to one answer before the operator applies, so != passes as soon
    // as a single one is off: 1 2 3 != 1 2 4 holds.
    passed = compareEquality(equal, e.op);
  } else if (const int64_t* i = std::get_if<int64_t>(&got); i && std::holds_alternative<int64_t>(want)) {
    // Hands over the tolerance as written and not the default, so that without a `~` whole numbers
    // have to match exactly.
    passed = compareWhole(*i, e.op, std::get<int64_t>(want), e.tolerance);
  } else {
    // What is left is a float against a number, or a whole number against a fraction, such as 3 >
    // 2.5. For a float the literal is narrowed below: 0.1 as a double differs from 0.1f, but cast
    // to float it is the same value and matches even with `~0`.
    const std::optional<double> w = numberOf(want);
    if (!w) throw fail(fmt::format("{} is a number, compared with {}", e.subjectText, e.expectedText));
    // A float is compared with the expected value as the game would hold it,
    // so that a number written as it was set compares equal.
    if (const float* f = std::get_if<float>(&got))
      passed = compareNumbers(*f, e.op, static_cast<float>(*w), tolerance);
    else
      passed = compareNumbers(static_cast<double>(std::get<int64_t>(got)), e.op, *w, tolerance);
  }
  return {passed, describe(got)};
}

}  // namespace fc::script
