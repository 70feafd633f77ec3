#include "app/script/dump.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/widgets.h"

namespace fc::script {
namespace {

std::string number(double v) { return std::isfinite(v) ? fmt::format("{}", v) : "null"; }
std::string number(float v) { return std::isfinite(v) ? fmt::format("{}", v) : "null"; }

std::string objectPath(const GameObject& g) {
  std::string path = g.name();
  for (const GameObject* p = g.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // Other control characters are escaped; UTF-8 passes through as it is.
        if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        else out += c;
    }
  }
  return out + "\"";
}

std::string dumpState(Engine& engine) {
  const Time& t = engine.time();
  std::string out = "{\n";
  out += fmt::format("  \"scene\": {},\n  \"frame\": {},\n  \"time\": {},\n  \"unscaledTime\": {},\n"
                     "  \"timeScale\": {},\n",
                     engine.activeSceneIndex(), t.frameCount, number(t.time), number(t.unscaledTime),
                     number(t.timeScale));

  const ProgressStore::Entries store = engine.store().entries();
  out += "  \"store\": {\n    \"ints\": {";
  const char* sep = "";
  for (const auto& [k, v] : store.ints) {
    out += fmt::format("{}\n      {}: {}", sep, jsonString(k), v);
    sep = ",";
  }
  out += store.ints.empty() ? "},\n" : "\n    },\n";
  out += "    \"strings\": {";
  sep = "";
  for (const auto& [k, v] : store.strings) {
    out += fmt::format("{}\n      {}: {}", sep, jsonString(k), jsonString(v));
    sep = ",";
  }
  out += store.strings.empty() ? "}\n  },\n" : "\n    }\n  },\n";

  out += "  \"objects\": [";
  sep = "";
  for (const GameObject* g : engine.objects(false)) {
    const Vec3 p = g->transform().position();
    out += fmt::format("{}\n    {{\"name\": {}, \"path\": {}, \"position\": [{}, {}, {}]", sep, jsonString(g->name()),
                       jsonString(objectPath(*g)), number(p.x), number(p.y), number(p.z));
    if (const auto* text = g->getComponent<Text>()) out += fmt::format(", \"text\": {}", jsonString(text->text));
    if (const auto* image = g->getComponent<Image>()) out += fmt::format(", \"fill\": {}", number(image->fillAmount()));
    out += "}";
    sep = ",";
  }
  out += engine.objects(false).empty() ? "],\n" : "\n  ],\n";

  out += "  \"log\": [";
  sep = "";
  for (const Log::Line& l : engine.log().lines()) {
    out += fmt::format("{}\n    {{\"level\": \"{}\", \"text\": {}}}", sep,
                       l.level == Log::Level::Error ? "error" : "debug", jsonString(l.text));
    sep = ",";
  }
  out += engine.log().lines().empty() ? "]\n" : "\n  ]\n";
  out += "}\n";
  return out;
}

}  // namespace fc::script
