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

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0
// when it is not one: overlong forms, surrogates and values past U+10FFFF
// are ill-formed too. `*badLength` is then the length of the ill-formed part
// to replace with one U+FFFD (its longest start that could have been valid,
// at least one byte), so that a cut-off letter costs one replacement and the
// letter after it is kept.
size_t utf8SequenceLength(std::string_view s, size_t* badLength) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char first = byte(0);
  size_t length = 0;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) length = 2;
  else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) secondLow = 0xA0;   // overlong below U+0800
    if (first == 0xED) secondHigh = 0x9F;  // surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) secondLow = 0x90;   // overlong below U+10000
    if (first == 0xF4) secondHigh = 0x8F;  // past U+10FFFF
  }
  *badLength = 1;
  if (length == 0) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char low = i == 1 ? secondLow : 0x80, high = i == 1 ? secondHigh : 0xBF;
    if (i >= s.size() || byte(i) < low || byte(i) > high) {
      *badLength = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      // UTF-8 passes through as it is; bytes that are not UTF-8 (a text read
      // from a damaged store, a name cut in the middle of a letter) become
      // U+FFFD, so that the dump is always valid JSON.
      size_t bad = 1;
      if (const size_t n = utf8SequenceLength(text.substr(i), &bad)) {
        out.append(text.substr(i, n));
        i += n;
      } else {
        out += "\xEF\xBF\xBD";
        i += bad;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // Other control characters are escaped.
        if (u < 0x20) out += fmt::format("\\u{:04x}", u);
        else out += c;
    }
    ++i;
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
