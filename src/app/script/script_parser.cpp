#include "app/script/script_parser.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <span>

namespace fc::script {
namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

using Tokens = std::span<const Token>;

// Words are separated by blanks; "..." is one word with \" and \\ escapes.
// `#` starts a comment only at the start of a word, so `Class#1` stays a word.
std::vector<Token> tokenize(std::string_view line, int lineNo) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
          continue;
        }
        t.text += d;
      }
      if (!closed) throw ScriptError(lineNo, "unterminated text: a closing \" is missing");
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw ScriptError(lineNo, fmt::format("unexpected '{}' right after a closing quote", line[i]));
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') throw ScriptError(lineNo, "a quote inside a word; put the whole text in quotes");
        t.text += line[i++];
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

bool isIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

std::optional<int> toInt(std::string_view s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

std::optional<double> toNumber(std::string_view s) {
  double v = 0.0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

class LineParser {
 public:
  static constexpr int kMaxRepeatNesting = 16;

  explicit LineParser(int line) : line_(line) {}

  [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

  Action command(Tokens t) {
    if (t.empty()) fail("empty command");
    if (t[0].quoted) fail(fmt::format("a command starts with a word, not the text \"{}\"", t[0].text));
    const std::string& word = t[0].text;
    const Tokens args = t.subspan(1);
    if (word == "set") return setInt(args);
    if (word == "set-text") return setText(args);
    if (word == "scene") return LoadScene{integer(exactly(args, 1, "scene N")[0], "a build index", 0)};
    if (word == "frames") return Frames{integer(exactly(args, 1, "frames N")[0], "a frame count", 0)};
    if (word == "seconds") return Seconds{nonNegative(exactly(args, 1, "seconds S")[0], "a number of seconds")};
    if (word == "call") return call(args);
    if (word == "press") return Pointer{PointerAction::Press, object(exactly(args, 1, "press WIDGET")[0])};
    if (word == "release") return Pointer{PointerAction::Release, object(exactly(args, 1, "release WIDGET")[0])};
    if (word == "click") return Pointer{PointerAction::Click, object(exactly(args, 1, "click WIDGET")[0])};
    if (word == "toggle") return toggle(args);
    if (word == "drag") return drag(args);
    if (word == "axis") {
      const Tokens a = exactly(args, 2, "axis NAME VALUE");
      return SetAxis{name(a[0], "an axis name"), static_cast<float>(number(a[1], "an axis value"))};
    }
    if (word == "hold") {
      const Tokens a = exactly(args, 2, "hold BUTTON down|up");
      return HoldButton{name(a[0], "a button name"), boolean(a[1], "down", "up")};
    }
    if (word == "ad") return ad(args);
    if (word == "consent") return consent(args);
    if (word == "trigger") return trigger(args);
    if (word == "repeat") return repeat(args);
    if (word == "expect") return expect(args);
    if (word == "dump") {
      exactly(args, 0, "dump");
      return Dump{};
    }
    fail(fmt::format("unknown command '{}'", word));
  }

 private:
  Tokens exactly(Tokens t, size_t n, const char* usage) const {
    if (t.size() != n) fail(fmt::format("expected `{}`", usage));
    return t;
  }

  const std::string& word(const Token& t, const char* what) const {
    if (t.quoted) fail(fmt::format("expected {}, got the text \"{}\"", what, t.text));
    return t.text;
  }

  int integer(const Token& t, const char* what, std::optional<int> min = std::nullopt) const {
    auto v = t.quoted ? std::nullopt : toInt(t.text);
    if (!v) fail(fmt::format("expected {} (a whole number), got '{}'", what, t.text));
    if (min && *v < *min) fail(fmt::format("{} must be at least {}, got {}", what, *min, *v));
    return *v;
  }

  double number(const Token& t, const char* what) const {
    auto v = t.quoted ? std::nullopt : toNumber(t.text);
    if (!v) fail(fmt::format("expected {} (a number), got '{}'", what, t.text));
    return *v;
  }

  double nonNegative(const Token& t, const char* what) const {
    const double v = number(t, what);
    if (v < 0.0) fail(fmt::format("{} must not be negative, got {}", what, t.text));
    return v;
  }

  bool boolean(const Token& t, const char* yes, const char* no) const {
    if (!t.quoted && t.text == yes) return true;
    if (!t.quoted && t.text == no) return false;
    fail(fmt::format("expected {} or {}, got '{}'", yes, no, t.text));
  }

  const std::string& text(const Token& t, const char* what) const {
    if (!t.quoted) fail(fmt::format("expected {} in double quotes, got '{}'", what, t.text));
    return t.text;
  }

  // A key or tag: a bare word or a quoted text.
  const std::string& name(const Token& t, const char* what) const {
    if (t.text.empty()) fail(fmt::format("{} must not be empty", what));
    return t.text;
  }

  Value literal(const Token& t) const {
    if (t.quoted) return Value{t.text};
    if (t.text == "true") return Value{true};
    if (t.text == "false") return Value{false};
    if (auto i = toInt(t.text)) return Value{*i};
    if (auto d = toNumber(t.text)) return Value{static_cast<float>(*d)};
    fail(fmt::format("expected a value (a number, true, false or \"text\"), got '{}'", t.text));
  }

  TargetPath path(const std::string& s) const {
    TargetPath p;
    size_t pos = s.find('.');
    std::string head = s.substr(0, pos);
    if (auto hash = head.find('#'); hash != std::string::npos) {
      auto k = toInt(std::string_view(head).substr(hash + 1));
      if (!k || *k < 0) fail(fmt::format("'{}': after # comes the instance number, from 0", head));
      p.instance = *k;
      head.resize(hash);
    }
    if (!isIdentifier(head)) fail(fmt::format("'{}' is not a class name", head));
    p.className = head;
    while (pos != std::string::npos) {
      const size_t next = s.find('.', pos + 1);
      std::string step = s.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
      FieldStep f;
      if (auto open = step.find('['); open != std::string::npos) {
        if (step.back() != ']') fail(fmt::format("'{}': an index is written [i]", step));
        auto i = toInt(std::string_view(step).substr(open + 1, step.size() - open - 2));
        if (!i || *i < 0) fail(fmt::format("'{}': the index must be a whole number from 0", step));
        f.element = *i;
        step.resize(open);
      }
      if (!isIdentifier(step)) fail(fmt::format("'{}' in '{}' is not a field name", step, s));
      f.name = step;
      p.fields.push_back(std::move(f));
      pos = next;
    }
    return p;
  }

  ObjectName object(const Token& t) const {
    ObjectName o;
    if (t.quoted) {
      if (t.text.empty()) fail("an object name must not be empty");
      o.name = t.text;
    } else {
      o.path = path(t.text);
    }
    return o;
  }

  Action setInt(Tokens t) const {
    exactly(t, 2, "set KEY INT");
    return SetInt{name(t[0], "the key"), integer(t[1], "the value")};
  }

  Action setText(Tokens t) const {
    exactly(t, 2, "set-text KEY \"TEXT\"");
    return SetText{name(t[0], "the key"), text(t[1], "the text")};
  }

  Action call(Tokens t) const {
    if (t.empty() || t.size() > 2) fail("expected `call TARGET.Operation [ARG]`");
    TargetPath p = path(word(t[0], "TARGET.Operation"));
    if (p.fields.empty()) fail(fmt::format("'{}': name the operation as {}.Operation", t[0].text, t[0].text));
    FieldStep op = p.fields.back();
    p.fields.pop_back();
    if (op.element) fail(fmt::format("'{}': an operation takes no index", t[0].text));
    Call c{std::move(p), op.name, {}, false};
    if (t.size() == 2) {
      c.argument = literal(t[1]);
      c.argumentQuoted = t[1].quoted;
    }
    return c;
  }

  Action toggle(Tokens t) const {
    exactly(t, 2, "toggle WIDGET on|off");
    return SetToggle{object(t[0]), boolean(t[1], "on", "off")};
  }

  Action drag(Tokens t) const {
    exactly(t, 3, "drag WIDGET DX DY");
    return Drag{object(t[0]), static_cast<float>(number(t[1], "DX")), static_cast<float>(number(t[2], "DY"))};
  }

  Action ad(Tokens t) const {
    exactly(t, 1, "ad finish|close");
    return Ad{boolean(t[0], "finish", "close") ? AdAction::Finish : AdAction::Close};
  }

  Action consent(Tokens t) const {
    exactly(t, 1, "consent accept|refuse|close");
    const std::string& answer = word(t[0], "accept, refuse or close");
    if (answer == "accept") return Consent{ConsentAnswer::Accept};
    if (answer == "refuse") return Consent{ConsentAnswer::Refuse};
    if (answer == "close") return Consent{ConsentAnswer::Close};
    fail(fmt::format("expected accept, refuse or close, got '{}'", answer));
  }

  Action trigger(Tokens t) const {
    if (t.size() < 3 || t.size() > 4) fail("expected `trigger enter|stay|leave TARGET TAG [OBJECT]`");
    Trigger tr;
    const std::string& phase = word(t[0], "enter, stay or leave");
    if (phase == "enter") tr.phase = TriggerPhase::Enter;
    else if (phase == "stay") tr.phase = TriggerPhase::Stay;
    else if (phase == "leave") tr.phase = TriggerPhase::Exit;
    else fail(fmt::format("expected enter, stay or leave, got '{}'", phase));
    tr.target = object(t[1]);
    tr.tag = name(t[2], "the tag");
    if (t.size() == 4) tr.other = object(t[3]);
    return tr;
  }

  Action repeat(Tokens t) {
    if (t.size() < 2) fail("expected `repeat N COMMAND`");
    // Nesting is parsed, run and freed recursively: a bound keeps every one
    // of them far from the end of the stack.
    if (++repeatDepth_ > kMaxRepeatNesting)
      fail(fmt::format("`repeat` is nested more than {} deep on one line", kMaxRepeatNesting));
    Repeat r;
    r.count = integer(t[0], "the repeat count", 0);
    r.command = std::make_shared<const Command>(Command{line_, command(t.subspan(1))});
    --repeatDepth_;
    return r;
  }

  // ---- expect ---------------------------------------------------------------

  static std::string joined(Tokens t) {
    std::string s;
    for (const Token& k : t) {
      if (!s.empty()) s += ' ';
      s += k.quoted ? fmt::format("\"{}\"", k.text) : k.text;
    }
    return s;
  }

  // The comparison and what follows it: `OP VALUE...` with an optional
  // trailing `~TOLERANCE`. `values` is the number of values (1, 3 or 4).
  void comparison(Expect& e, Tokens t, size_t values) const {
    if (!t.empty() && !t.back().quoted && t.back().text.starts_with('~')) {
      auto tol = toNumber(std::string_view(t.back().text).substr(1));
      if (!tol || *tol < 0) fail(fmt::format("'{}': a tolerance is ~ and a number from 0", t.back().text));
      e.tolerance = *tol;
      e.toleranceText = t.back().text;
      t = t.first(t.size() - 1);
    }
    if (t.empty()) fail(fmt::format("expected a comparison after `{}`", e.subjectText));
    auto op = t[0].quoted ? std::nullopt : parseComparison(t[0].text);
    if (!op) fail(fmt::format("'{}' is not a comparison (==, !=, <, <=, >, >=)", t[0].text));
    e.op = *op;
    const Tokens rest = t.subspan(1);
    if (rest.size() != values)
      fail(fmt::format("expected {} value{} after {}", values, values == 1 ? "" : "s", t[0].text));
    for (const Token& v : rest) e.expected.push_back(literal(v));
    e.expectedText = joined(rest);
  }

  enum class Kind { Int, Float, Bool, Text, Vector, Any };

  void checkKinds(const Expect& e, Kind kind) const {
    const bool numeric = kind == Kind::Int || kind == Kind::Float || kind == Kind::Any;
    for (const Value& v : e.expected) {
      const bool ok = [&] {
        switch (kind) {
          case Kind::Int: return std::holds_alternative<int>(v);
          case Kind::Float:
          case Kind::Vector: return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
          case Kind::Bool: return std::holds_alternative<bool>(v);
          case Kind::Text: return std::holds_alternative<std::string>(v);
          case Kind::Any: return true;
        }
        return false;
      }();
      if (!ok) {
        static const char* names[] = {"a whole number", "a number", "true or false", "a text in double quotes",
                                      "numbers", "a value"};
        fail(fmt::format("`{}` is compared with {}, got {}", e.subjectText, names[static_cast<int>(kind)],
                         e.expectedText));
      }
    }
    const bool ordered = numeric && (kind != Kind::Any || std::holds_alternative<int>(e.expected[0]) ||
                                     std::holds_alternative<float>(e.expected[0]));
    if (!ordered && !isEquality(e.op))
      fail(fmt::format("`{}` can only be compared with == or !=, not {}", e.subjectText, comparisonText(e.op)));
    if (e.tolerance && kind != Kind::Float && kind != Kind::Vector && !(kind == Kind::Any && ordered))
      fail(fmt::format("`{}` is not compared as a number, so it takes no ~tolerance", e.subjectText));
  }

  Action expect(Tokens t) const {
    if (t.empty()) fail("expected `expect WHAT ...`");
    Expect e;
    const std::string& what = word(t[0], "what to expect");
    auto subject = [&](Subject s, size_t args, Kind kind, size_t values = 1) {
      if (t.size() < 1 + args) fail(fmt::format("`expect {}` is missing what to look at", what));
      e.subject = s;
      e.subjectText = joined(t.first(1 + args));
      comparison(e, t.subspan(1 + args), values);
      checkKinds(e, kind);
    };
    if (what == "key") {
      subject(Subject::Key, 1, Kind::Int);
      e.name = name(t[1], "the key");
    } else if (what == "text-key") {
      subject(Subject::TextKey, 1, Kind::Text);
      e.name = name(t[1], "the key");
    } else if (what == "active" || what == "active-self") {
      subject(what == "active" ? Subject::Active : Subject::ActiveSelf, 1, Kind::Bool);
      e.object = object(t[1]);
    } else if (what == "text") {
      subject(Subject::Text, 1, Kind::Text);
      e.object = object(t[1]);
    } else if (what == "fill") {
      subject(Subject::Fill, 1, Kind::Float);
      e.object = object(t[1]);
    } else if (what == "colour" || what == "color") {
      subject(Subject::Colour, 1, Kind::Vector, 4);
      e.object = object(t[1]);
    } else if (what == "interactable") {
      subject(Subject::Interactable, 1, Kind::Bool);
      e.object = object(t[1]);
    } else if (what == "position") {
      subject(Subject::Position, 1, Kind::Vector, 3);
      e.object = object(t[1]);
    } else if (what == "field") {
      subject(Subject::Field, 1, Kind::Any);
      e.field = path(word(t[1], "TARGET.field"));
      if (e.field.fields.empty()) fail(fmt::format("'{}': name the field as {}.field", t[1].text, t[1].text));
      if (e.field.fields.size() > 1 && e.field.fields.back().name == "length" && !e.field.fields.back().element) {
        e.field.fields.pop_back();
        e.length = true;
        if (!std::holds_alternative<int>(e.expected[0])) fail("a length is compared with a whole number");
      }
    } else if (what == "timescale") {
      subject(Subject::TimeScale, 0, Kind::Float);
    } else if (what == "scene") {
      subject(Subject::Scene, 0, Kind::Int);
    } else if (what == "count") {
      subject(Subject::Count, 1, Kind::Int);
      e.name = word(t[1], "a class name");
      if (!isIdentifier(e.name)) fail(fmt::format("'{}' is not a class name", e.name));
    } else if (what == "errors") {
      subject(Subject::Errors, 0, Kind::Int);
    } else if (what == "log") {
      if (t.size() >= 2 && !t[1].quoted && t[1].text == "contains") {
        if (t.size() != 3) fail("expected `expect log contains \"TEXT\"`");
        e.subject = Subject::LogContains;
        e.name = text(t[2], "the text");
        e.subjectText = joined(t);
      } else if (t.size() >= 2 && !t[1].quoted && t[1].text == "count") {
        if (t.size() < 3) fail("expected `expect log count \"TEXT\" == N`");
        subject(Subject::LogCount, 2, Kind::Int);
        e.name = text(t[2], "the text");
      } else {
        fail("expected `expect log contains \"TEXT\"` or `expect log count \"TEXT\" == N`");
      }
    } else {
      fail(fmt::format("unknown expectation '{}'", what));
    }
    return e;
  }

  int line_;
  int repeatDepth_ = 0;
};

}  // namespace

Script parseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNo;
    const std::vector<Token> tokens = tokenize(text.substr(start, end - start), lineNo);
    if (!tokens.empty()) {
      LineParser p(lineNo);
      script.commands.push_back(Command{lineNo, p.command(tokens)});
    }
    start = end + 1;
  }
  return script;
}

}  // namespace fc::script
