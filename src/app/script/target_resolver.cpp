/*
 * Turns the names in a script command into live behaviours, field values and objects, searching
 * the engine's behaviours at each call. A path is settled from its class to one active behaviour,
 * then walked field by field, going from object to object through references. Object lookups reuse
 * that walk and take the object at its end, while the existence test answers false for some
 * absences that the other lookups report as a ScriptError. Class names are noted first, because a
 * known class decides between a wrong name and a mere absence.
 */
#include "app/script/target_resolver.h"

#include <fmt/format.h>

#include "app/script/script_error.h"

namespace fc::script {
namespace {

// The phrase carries its own article so that it fits messages such as "x is an int, not an array".
// A scalar that is not a bool, int or float is called a text.
const char* viewKind(const FieldView& v) {
  switch (v.kind) {
    case FieldView::Kind::Scalar:
      if (std::holds_alternative<bool>(v.value)) return "a bool";
      if (std::holds_alternative<int>(v.value)) return "an int";
      if (std::holds_alternative<float>(v.value)) return "a float";
      return "a text";
    case FieldView::Kind::Object: return "an object reference";
    case FieldView::Kind::Array: return "an array";
    case FieldView::Kind::Opaque: return "a value scripts cannot read";
  }
  return "?";
}

}  // namespace

void TargetResolver::noteClasses() {
  // While the attach count is unchanged the scan is skipped, so repeated commands cost one
  // comparison.
  if (engine_.behavioursAttached() == notedAt_) return;
  notedAt_ = engine_.behavioursAttached();
  for (Behaviour* b : engine_.behaviours()) {
    const std::string& n = b->classInfo().name;
    if (known_.find(n) == known_.end()) known_.insert(n);
  }
}

bool TargetResolver::knowsClass(std::string_view className) const {
  return known_.find(className) != known_.end();
}

std::vector<Behaviour*> TargetResolver::active(std::string_view className) const {
  std::vector<Behaviour*> out;
  for (Behaviour* b : engine_.behaviours())
    if (b->isActiveAndEnabled() && b->classInfo().name == className) out.push_back(b);
  return out;
}

Behaviour& TargetResolver::behaviour(const TargetPath& path, int line) {
  // Must come before the check, or a class that first appeared since the last noting would be
  // reported as unknown.
  noteClasses();
  if (!knowsClass(path.className)) throw ScriptError(line, fmt::format("unknown class '{}'", path.className));
  const std::vector<Behaviour*> found = active(path.className);
  if (path.instance) {
    // Instances count from 0 among the active ones: with two active, #1 is the last that resolves
    // and #2 is an error.
    if (*path.instance >= static_cast<int>(found.size()))
      throw ScriptError(line, fmt::format("{}#{}: there {} {} active {}", path.className, *path.instance,
                                          found.size() == 1 ? "is" : "are", found.size(), path.className));
    return *found[static_cast<size_t>(*path.instance)];
  }
  if (found.empty()) throw ScriptError(line, fmt::format("no active {} in the scene", path.className));
  if (found.size() > 1)
    throw ScriptError(line, fmt::format("{} active {} in the scene; name one as {}#0 to {}#{}", found.size(),
                                        path.className, path.className, path.className, found.size() - 1));
  return *found.front();
}

Resolved TargetResolver::resolve(const TargetPath& path, int line) {
  Resolved r;
  r.behaviour = &behaviour(path, line);
  // r.behaviour stays the one the path starts from, while owner moves on with each reference
  // followed. walked gathers the path for messages: A#1.b[2].c reads A#1, then A#1.b, then
  // A#1.b[2].
  Behaviour* owner = r.behaviour;
  std::string walked = path.className;
  if (path.instance) walked += fmt::format("#{}", *path.instance);
  for (size_t i = 0; i < path.fields.size(); ++i) {
    const FieldStep& step = path.fields[i];
    if (i > 0) {
      // The previous step referred to an object: read the field from the
      // first behaviour on it that has one of that name.
      const FieldView& prev = *r.field;
      if (prev.kind != FieldView::Kind::Object)
        throw ScriptError(line, fmt::format("{} is {}, not an object with fields", walked, viewKind(prev)));
      GameObject* g = prev.object.get();
      if (!g) throw ScriptError(line, fmt::format("{} refers to no object", walked));
      owner = nullptr;
      for (const auto& c : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->classInfo().findField(step.name)) {
          owner = b;
          break;
        }
      if (!owner)
        throw ScriptError(line, fmt::format("no behaviour on \"{}\" ({}) has a field '{}'", g->name(), walked,
                                            step.name));
    }
    const FieldInfo* info = owner->classInfo().findField(step.name);
    if (!info)
      throw ScriptError(line, fmt::format("class {} has no field '{}'", owner->classInfo().name, step.name));
    FieldView view = info->view(*owner);
    walked += '.' + step.name;
    if (step.element) {
      if (view.kind != FieldView::Kind::Array)
        throw ScriptError(line, fmt::format("{} is {}, not an array", walked, viewKind(view)));
      if (*step.element >= static_cast<int>(view.elements.size()))
        throw ScriptError(line, fmt::format("{}[{}]: the array has {} element{}", walked, *step.element,
                                            view.elements.size(), view.elements.size() == 1 ? "" : "s"));
      // Copied out first: the element lives inside view.elements, which the assignment to view
      // replaces.
      FieldView element = view.elements[static_cast<size_t>(*step.element)];
      view = std::move(element);
      walked += fmt::format("[{}]", *step.element);
    }
    // The next step reads this view as prev, so only the last step's view is returned. A path
    // without fields leaves it empty, which object() takes to mean the behaviour's own object.
    r.field = std::move(view);
  }
  return r;
}

GameObject& TargetResolver::object(const ObjectName& named, int line) {
  if (!named.path) {
    GameObject* g = engine_.findObject(named.name);
    if (!g) throw ScriptError(line, fmt::format("no object named \"{}\" in the scene", named.name));
    return *g;
  }
  Resolved r = resolve(*named.path, line);
  if (!r.field) return r.behaviour->gameObject();
  if (r.field->kind != FieldView::Kind::Object)
    throw ScriptError(line, fmt::format("{} is {}, not an object", named.path->text(), viewKind(*r.field)));
  GameObject* g = r.field->object.get();
  if (!g) throw ScriptError(line, fmt::format("{} refers to no object", named.path->text()));
  return *g;
}

bool TargetResolver::exists(const ObjectName& named, int line) {
  auto present = [](const GameObject* g) { return g && !g->destroyPending(); };
  if (!named.path) return present(engine_.findObject(named.name));
  const TargetPath& path = *named.path;
  if (path.fields.empty()) {
    noteClasses();
    if (!knowsClass(path.className)) throw ScriptError(line, fmt::format("unknown class '{}'", path.className));
    const std::vector<Behaviour*> found = active(path.className);
    // Without #k one active behaviour is enough, so several are no error here as they are in
    // behaviour(). With two active, #2 gives 2 < 2 and so false.
    const size_t k = path.instance ? static_cast<size_t>(*path.instance) : 0;
    return k < found.size() && present(&found[k]->gameObject());
  }
  // Only an empty reference at the very end gives false; one met earlier makes resolve throw. The
  // path has fields here, so r.field is set.
  const Resolved r = resolve(path, line);
  if (r.field->kind != FieldView::Kind::Object)
    throw ScriptError(line, fmt::format("{} is {}, not an object", path.text(), viewKind(*r.field)));
  return present(r.field->object.get());
}

}  // namespace fc::script
