/*
 * Turns script text into typed commands without touching the engine. parseScript() cuts the text
 * into lines, tokenize() splits a line into words that remember whether they were quoted, and a
 * new LineParser picks the command by its first word and builds the matching Action. `repeat` goes
 * back into command() with the rest of its line. `expect` passes through comparison() and
 * checkKinds(), which settle the number of values, their types and the operator that
 * ExpectationCheck later relies on. The first malformed line throws ScriptError, so a partly
 * parsed script is not returned.
 */
#include "app/script/script_parser.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <span>

#include "sdk/ads/ads_mode.h"

namespace fc::script {
namespace {

// One word of a line, with its quotes and escapes already removed. The `quoted` flag keeps what
// the text no longer shows: a bare 5 is a number, while "5" is a text.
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
    // A carriage return counts as a blank, so lines ending in CR LF parse like those ending in LF.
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
        // A backslash before any other character stays as it is, so "a\b" keeps three characters.
        // A text ending in \" is still open, because that quote was escaped.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
          continue;
        }
        t.text += d;
      }
      if (!closed) throw ScriptError(lineNo, "unterminated text: a closing \" is missing");
      // Without this, "a"b would become two words with no blank between them.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw ScriptError(lineNo, fmt::format("unexpected '{}' right after a closing quote", line[i]));
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        // A quote opens a text only at the start of a word, so ab"c" is refused and not taken
        // literally.
        if (line[i] == '"') throw ScriptError(lineNo, "a quote inside a word; put the whole text in quotes");
        t.text += line[i++];
      }
    }
    // An empty quoted text is pushed as well, so "" still counts as an argument.
    out.push_back(std::move(t));
  }
  return out;
}

// Letters, digits and underscores in any order; a leading digit is accepted too.
bool isIdentifier(std::string_view s) {
  if (s.empty()) return false;
  // The cast is needed because isalnum is undefined for the negative values a plain char can have.
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// The whole text has to be used up, so `12x` gives nothing, and neither do an empty text, a
// leading plus sign or a value beyond the range of int such as 2147483648.
std::optional<int> toInt(std::string_view s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Same rules as toInt() with a wider range: 2147483648 is still a whole number here. It serves the
// expected values of `expect` lines.
std::optional<int64_t> toInt64(std::string_view s) {
  int64_t v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// from_chars also understands `inf` and `nan`; the isfinite test drops them, so callers get
// nothing but finite numbers. Exponents such as 1e3 are accepted.
std::optional<double> toNumber(std::string_view s) {
  double v = 0.0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Parses the words of a single line. It carries the line number for error messages and the depth
// of nested `repeat`s, so each line gets a parser of its own.
class LineParser {
 public:
  // Sixteen `repeat`s may stand one inside the other on a line; the seventeenth fails.
  static constexpr int kMaxRepeatNesting = 16;

  explicit LineParser(int line) : line_(line) {}

  // The attribute matters: command(), boolean() and others end in a call of fail() where a return
  // value would be due, and the code after a failed test may assume that it held.
  [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

  // Expects at least one word: parseScript() skips lines without any, and repeat() asks for two
  // before passing on all but the first. The tokens are only viewed, so they have to outlive the
  // call; the Action holds copies of their texts.
  Action command(Tokens t) {
    if (t.empty()) fail("empty command");
    if (t[0].quoted) fail(fmt::format("a command starts with a word, not the text \"{}\"", t[0].text));
    const std::string& word = t[0].text;
    const Tokens args = t.subspan(1);
    if (word == "set") return setInt(args);
    if (word == "set-text") return setText(args);
    // Only the form is checked here. Whether a scene with this index exists is not known until the
    // command runs.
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
    if (word == "ad") return ad(args);
    if (word == "consent") return consent(args);
    if (word == "trigger") return trigger(args);
    if (word == "repeat") return repeat(args);
    if (word == "expect") return expect(args);
    if (word == "dump") {
      exactly(args, 0, "dump");
      return Dump{};
    }
    if (word == "scroll") return scroll(args);
    if (word == "device") return device(args);
    if (word == "hover") {
      // Called for its check alone; it throws on a wrong count, which makes the indexing on the
      // next line valid.
      exactly(args, 2, "hover WIDGET on|off");
      return Hover{object(args[0]), boolean(args[1], "on", "off")};
    }
    if (word == "type") {
      exactly(args, 2, "type WIDGET \"TEXT\"");
      return TypeText{object(args[0]), text(args[1], "the text")};
    }
    if (word == "wheel")
      return Wheel{static_cast<float>(number(exactly(args, 1, "wheel DY")[0], "DY"))};
    if (word == "hold") return hold(args);
    if (word == "button") return button(args);
    if (word == "quit") {
      exactly(args, 0, "quit");
      return Quit{};
    }
    if (word == "locale") return Locale{name(exactly(args, 1, "locale NAME")[0], "the locale")};
    if (word == "ads") return adsMode(args);
    if (word == "consent-mode") return consentMode(args);
    fail(fmt::format("unknown command '{}'", word));
  }

 private:
  // Returns its argument so that a caller can check the count and index the result in one
  // expression.
  Tokens exactly(Tokens t, size_t n, const char* usage) const {
    if (t.size() != n) fail(fmt::format("expected `{}`", usage));
    return t;
  }

  // For keywords and paths, which must be bare: `consent "accept"` is refused.
  const std::string& word(const Token& t, const char* what) const {
    if (t.quoted) fail(fmt::format("expected {}, got the text \"{}\"", what, t.text));
    return t.text;
  }

  // The minimum itself is allowed, so `frames 0` parses and `frames -1` does not. A quoted number
  // is refused like a word.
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

  // Zero passes, and the message quotes the number as the script wrote it.
  double nonNegative(const Token& t, const char* what) const {
    const double v = number(t, what);
    if (v < 0.0) fail(fmt::format("{} must not be negative, got {}", what, t.text));
    return v;
  }

  // `yes` and `no` are the two words the command accepts, matched exactly, and the first one gives
  // true. So `ad finish` yields true and `button NAME up` false.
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
    // Quotes can produce an empty text, so a bare word passes this test while "" fails it.
    if (t.text.empty()) fail(fmt::format("{} must not be empty", what));
    return t.text;
  }

  // The order of the tests decides the type. Quoted comes first, so "true" stays a text; int comes
  // before float, so 3 is an int and 3.0 a float. A whole number too large for int, such as
  // 3000000000, ends up as a float.
  Value literal(const Token& t) const {
    if (t.quoted) return Value{t.text};
    if (t.text == "true") return Value{true};
    if (t.text == "false") return Value{false};
    if (auto i = toInt(t.text)) return Value{*i};
    if (auto d = toNumber(t.text)) return Value{static_cast<float>(*d)};
    fail(fmt::format("expected a value (a number, true, false or \"text\"), got '{}'", t.text));
  }

  // A value on an `expect` line. Bare words other than true and false are
  // values only where the subject reads a word (`expect banner == shown`).
  Literal expected(const Token& t, bool words) const {
    if (t.quoted) return Literal{t.text};
    if (t.text == "true") return Literal{true};
    if (t.text == "false") return Literal{false};
    // Tried before the fraction, so 5 is a whole number and 5.0 a double. The difference counts:
    // checkKinds() refuses 5.0 for a subject that reads a whole number.
    if (auto i = toInt64(t.text)) return Literal{*i};
    if (auto d = toNumber(t.text)) return Literal{*d};
    // Comes last, so a word that also reads as a number or a truth value is not taken as a text.
    if (words && isIdentifier(t.text)) return Literal{t.text};
    fail(fmt::format("expected a value (a number, true, false or \"text\"), got '{}'", t.text));
  }

  // `Car#1.wheels[2].radius` gives class Car, instance 1 and two steps: wheels with element 2,
  // then radius. Only the spelling is checked; whether such a class or field exists is left to the
  // resolver.
  TargetPath path(const std::string& s) const {
    TargetPath p;
    // Without a dot this is npos: the head is then the whole text, the loop below does not run and
    // the path has no fields.
    size_t pos = s.find('.');
    std::string head = s.substr(0, pos);
    if (auto hash = head.find('#'); hash != std::string::npos) {
      // `Car#` fails here as well, since an empty text is not a number.
      auto k = toInt(std::string_view(head).substr(hash + 1));
      if (!k || *k < 0) fail(fmt::format("'{}': after # comes the instance number, from 0", head));
      p.instance = *k;
      head.resize(hash);
    }
    if (!isIdentifier(head)) fail(fmt::format("'{}' is not a class name", head));
    p.className = head;
    while (pos != std::string::npos) {
      const size_t next = s.find('.', pos + 1);
      // A doubled or trailing dot leaves an empty step, which isIdentifier() refuses below.
      std::string step = s.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
      FieldStep f;
      if (auto open = step.find('['); open != std::string::npos) {
        if (step.back() != ']') fail(fmt::format("'{}': an index is written [i]", step));
        // Drops both brackets: in `wheels[12]` the bracket opens at 6 of 10 characters, which
        // leaves the 2 characters `12`. The length cannot go below zero, because the step is known
        // to end in a ] that follows the [.
        auto i = toInt(std::string_view(step).substr(open + 1, step.size() - open - 2));
        if (!i || *i < 0) fail(fmt::format("'{}': the index must be a whole number from 0", step));
        f.element = *i;
        // Leaves the bare name, which is what isIdentifier() checks next.
        step.resize(open);
      }
      if (!isIdentifier(step)) fail(fmt::format("'{}' in '{}' is not a field name", step, s));
      f.name = step;
      p.fields.push_back(std::move(f));
      pos = next;
    }
    return p;
  }

  // Sets either the name or the path and not both; ObjectName::text() and the resolver can tell
  // the two forms apart by whether there is a path. A bare word that is no valid path fails here,
  // before anything runs.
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
    // The last step is the operation and the rest is the target: `Car.engine.Start` calls Start on
    // what Car.engine leads to, and `Car.Start` leaves a target without fields.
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
    // The script's word `leave` is stored as TriggerPhase::Exit.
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

  Action scroll(Tokens t) const {
    exactly(t, 2, "scroll WIDGET VALUE");
    return Scroll{object(t[0]), static_cast<float>(number(t[1], "the value"))};
  }

  Action hold(Tokens t) const {
    exactly(t, 3, "hold AXIS VALUE FRAMES");
    return Hold{name(t[0], "the axis"), static_cast<float>(number(t[1], "the value")),
                integer(t[2], "a frame count", 0)};
  }

  Action button(Tokens t) const {
    exactly(t, 2, "button NAME down|up");
    return InputButton{name(t[0], "the button"), boolean(t[1], "down", "up")};
  }

  Action device(Tokens t) const {
    exactly(t, 1, "device touch|mouse|keyboard|gamepad");
    const std::string& d = word(t[0], "a device");
    if (d == "touch") return Device{InputDevice::Touch};
    if (d == "mouse") return Device{InputDevice::Mouse};
    if (d == "keyboard") return Device{InputDevice::Keyboard};
    if (d == "gamepad") return Device{InputDevice::Gamepad};
    fail(fmt::format("expected touch, mouse, keyboard or gamepad, got '{}'", d));
  }

  Action adsMode(Tokens t) const {
    exactly(t, 1, "ads MODE");
    const std::string& mode = word(t[0], "an ads mode");
    try {
      // Called only to check the word, since the command keeps the text itself. An unknown mode
      // arrives as std::invalid_argument and is thrown again as a ScriptError, so that it carries
      // the line number.
      sdk::parseAdsMode(mode);
    } catch (const std::invalid_argument& e) {
      fail(e.what());
    }
    return AdsModeSwitch{mode};
  }

  Action consentMode(Tokens t) const {
    exactly(t, 1, "consent-mode ok|update-error|load-error|not-required");
    const std::string& mode = word(t[0], "a consent mode");
    if (mode == "ok") return ConsentModeSwitch{ConsentMode::Ok};
    if (mode == "update-error") return ConsentModeSwitch{ConsentMode::UpdateError};
    if (mode == "load-error") return ConsentModeSwitch{ConsentMode::LoadError};
    if (mode == "not-required") return ConsentModeSwitch{ConsentMode::NotRequired};
    fail(fmt::format("expected ok, update-error, load-error or not-required, got '{}'", mode));
  }

  Action repeat(Tokens t) {
    // A count and at least one word of the command, so the recursive call below does not get an
    // empty list.
    if (t.size() < 2) fail("expected `repeat N COMMAND`");
    // Nesting is parsed, run and freed recursively: a bound keeps every one
    // of them far from the end of the stack.
    if (++repeatDepth_ > kMaxRepeatNesting)
      fail(fmt::format("`repeat` is nested more than {} deep on one line", kMaxRepeatNesting));
    Repeat r;
    r.count = integer(t[0], "the repeat count", 0);
    // The inner command takes the same line number and is checked in full even when the count is
    // 0. `repeat 3 repeat 2 click "A"` becomes a Repeat of 3 holding a Repeat of 2 holding the
    // click.
    r.command = std::make_shared<const Command>(Command{line_, command(t.subspan(1))});
    // Looking one level down is enough: an inner `repeat` has already refused a `quit` of its own.
    // For the same reason parseScript() needs to look for Quit only at the top level.
    if (std::holds_alternative<Quit>(r.command->action)) fail("`quit` ends the run; it cannot be repeated");
    // Skipped when something above throws, which does no harm because the error ends the parsing
    // of the script.
    --repeatDepth_;
    return r;
  }

  // ---- expect ---------------------------------------------------------------

  static std::string joined(Tokens t) {
    // Words are joined by single blanks, however the line was spaced. Quoted texts get their
    // quotes back but not their escapes, so the result is for messages and not for parsing again.
    std::string s;
    for (const Token& k : t) {
      if (!s.empty()) s += ' ';
      s += k.quoted ? fmt::format("\"{}\"", k.text) : k.text;
    }
    return s;
  }

  // The comparison and what follows it: `OP VALUE...` with an optional
  // trailing `~TOLERANCE`. `values` is the number of values (1, 3 or 4).
  void comparison(Expect& e, Tokens t, size_t values, bool words) const {
    // The tolerance comes off the end before the values are counted, so `== 1 2 3 ~0.1` still has
    // three. A quoted "~x" stays a value.
    if (!t.empty() && !t.back().quoted && t.back().text.starts_with('~')) {
      // A lone `~` fails because no number follows it; `~0` is valid.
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
    // The count has to match exactly. Since subjects ask for at least one value, checkKinds() and
    // ExpectationCheck may read the first one without a test; offset, anchored and size ask for
    // two.
    if (rest.size() != values)
      fail(fmt::format("expected {} value{} after {}", values, values == 1 ? "" : "s", t[0].text));
    for (const Token& v : rest) e.expected.push_back(expected(v, words));
    e.expectedText = joined(rest);
  }

  // What a subject is compared with. Word: one of a few bare words (or the
  // same in quotes); Level: a whole number or a text.
  enum class Kind { Int, Float, Bool, Text, Vector, Any, Word, Level };

  // Checks three things in turn: that each value has a type the subject can be compared with, that
  // an ordering such as < is used only with numbers, and that a tolerance is given only where
  // numbers are compared. It needs `expected`, `op` and `tolerance` filled in, so it runs after
  // comparison().
  void checkKinds(const Expect& e, Kind kind) const {
    const bool numeric = kind == Kind::Int || kind == Kind::Float || kind == Kind::Any || kind == Kind::Level;
    for (const Literal& v : e.expected) {
      const bool ok = [&] {
        switch (kind) {
          case Kind::Int: return std::holds_alternative<int64_t>(v);
          case Kind::Float:
          case Kind::Vector: return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
          case Kind::Bool: return std::holds_alternative<bool>(v);
          case Kind::Text:
          case Kind::Word: return std::holds_alternative<std::string>(v);
          case Kind::Any: return true;
          case Kind::Level: return std::holds_alternative<int64_t>(v) || std::holds_alternative<std::string>(v);
        }
        return false;
      }();
      if (!ok) {
        // Indexed by the number of the kind, so the entries must keep the order of the Kind
        // enumerators.
        static const char* names[] = {"a whole number", "a number", "true or false", "a text in double quotes",
                                      "numbers", "a value", "a word", "a whole number or a text"};
        fail(fmt::format("`{}` is compared with {}, got {}", e.subjectText, names[static_cast<int>(kind)],
                         e.expectedText));
      }
    }
    // For Any and Level the literal decides: `field Car.speed < 3` may be ordered, `field Car.name
    // < "x"` may not. Vectors take only == and !=, although their values are numbers.
    const bool ordered = numeric && (kind == Kind::Int || kind == Kind::Float ||
                                     std::holds_alternative<int64_t>(e.expected[0]) ||
                                     std::holds_alternative<double>(e.expected[0]));
    if (!ordered && !isEquality(e.op))
      fail(fmt::format("`{}` can only be compared with == or !=, not {}", e.subjectText, comparisonText(e.op)));
    // Vectors accept a tolerance even though they cannot be ordered; it applies to each component.
    if (e.tolerance && kind != Kind::Float && kind != Kind::Vector && kind != Kind::Int &&
        !((kind == Kind::Any || kind == Kind::Level) && ordered))
      fail(fmt::format("`{}` is not compared as a number, so it takes no ~tolerance", e.subjectText));
  }

  Action expect(Tokens t) const {
    if (t.empty()) fail("expected `expect WHAT ...`");
    Expect e;
    const std::string& what = word(t[0], "what to expect");
    // `args` is the number of words between the subject and the operator. For `position Car == 1 2
    // 3` it is 1: `position Car` becomes the subject text and the rest goes to comparison(). The
    // length is tested before the words are split, and the subject text is set before the checks
    // whose messages quote it.
    auto subject = [&](Subject s, size_t args, Kind kind, size_t values = 1) {
      if (t.size() < 1 + args) fail(fmt::format("`expect {}` is missing what to look at", what));
      e.subject = s;
      e.subjectText = joined(t.first(1 + args));
      comparison(e, t.subspan(1 + args), values, kind == Kind::Word);
      checkKinds(e, kind);
    };
    // A subject that reads one of a few words.
    auto words = [&](Subject s, size_t args, std::initializer_list<const char*> allowed) {
      // The Word kind lets nothing but a text through, so the std::get on the next line finds one,
      // whether the word was written bare or in quotes.
      subject(s, args, Kind::Word);
      const std::string& w = std::get<std::string>(e.expected[0]);
      std::string list;
      for (const char* a : allowed) {
        if (w == a) return;
        list += list.empty() ? a : fmt::format(", {}", a);
      }
      fail(fmt::format("`{}` is one of {}, got {}", e.subjectText, list, e.expectedText));
    };
    // The object is read after subject(), which has made sure that t[1] exists. The branches below
    // that index t by hand depend on the same order.
    auto objectSubject = [&](Subject s, Kind kind, size_t values = 1) {
      subject(s, 1, kind, values);
      e.object = object(t[1]);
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
      // Four values, so the alpha has to be written too: `expect colour "Lamp" == 1 0 0 1`.
      subject(Subject::Colour, 1, Kind::Vector, 4);
      e.object = object(t[1]);
    } else if (what == "interactable") {
      subject(Subject::Interactable, 1, Kind::Bool);
      e.object = object(t[1]);
    } else if (what == "position") {
      subject(Subject::Position, 1, Kind::Vector, 3);
      e.object = object(t[1]);
    } else if (what == "field") {
      // `field TARGET.field` reads a behaviour's field; `field OBJECT Kind.field`
      // a field of a component (or behaviour) of that kind on the object.
      e.onObject = t.size() >= 3 && (t[1].quoted || (!t[2].quoted && !parseComparison(t[2].text)));
      // The word after the first name tells the two forms apart. In `field Car.speed == 3` it is a
      // comparison, so Car.speed is the path. In `field Car Rigidbody.mass == 3` it is not, so Car
      // is the object and Rigidbody.mass the field. A quoted first name can only be an object.
      const Token& named = e.onObject ? t[2] : t[1];
      subject(Subject::Field, e.onObject ? 2 : 1, Kind::Any);
      if (e.onObject) e.object = object(t[1]);
      e.field = path(word(named, e.onObject ? "Kind.field" : "TARGET.field"));
      if (e.field.fields.empty()) fail(fmt::format("'{}': name the field as {}.field", named.text, named.text));
      // `length` counts as the size of an array only after another field: `Bag.items.length` is
      // the size of items, while `Bag.length` reads a field of that name and `length[0]` an
      // element of one.
      if (e.field.fields.size() > 1 && e.field.fields.back().name == "length" && !e.field.fields.back().element) {
        e.field.fields.pop_back();
        e.length = true;
        // The Any kind has let other values through by now, so the restriction to whole numbers is
        // made here; 3.0 is refused.
        if (!std::holds_alternative<int64_t>(e.expected[0])) fail("a length is compared with a whole number");
      }
      // Tested after `.length` has been taken off, so that `Kind.field.length` still counts as one
      // step. ExpectationCheck reads just the first step in this form and relies on there being no
      // more.
      if (e.onObject && (e.field.instance || e.field.fields.size() != 1))
        fail(fmt::format("'{}': a component's field is named Kind.field, Kind.field[i] or Kind.field.length",
                         named.text));
    } else if (what == "exists") {
      objectSubject(Subject::Exists, Kind::Bool);
    } else if (what == "enabled") {
      subject(Subject::Enabled, 2, Kind::Bool);
      e.object = object(t[1]);
      e.name = word(t[2], "a component kind");
      // Checks only the spelling; whether the object has such a component shows when the line
      // runs.
      if (!isIdentifier(e.name)) fail(fmt::format("'{}' is not a component kind or a class name", e.name));
    } else if (what == "playing") {
      objectSubject(Subject::Playing, Kind::Bool);
    } else if (what == "clip") {
      objectSubject(Subject::Clip, Kind::Text);
    } else if (what == "volume") {
      objectSubject(Subject::Volume, Kind::Float);
    } else if (what == "emitting") {
      objectSubject(Subject::Emitting, Kind::Bool);
    } else if (what == "rotation") {
      objectSubject(Subject::Rotation, Kind::Vector, 3);
    } else if (what == "local-position") {
      objectSubject(Subject::LocalPosition, Kind::Vector, 3);
    } else if (what == "scale") {
      objectSubject(Subject::Scale, Kind::Vector, 3);
    } else if (what == "offset") {
      objectSubject(Subject::Offset, Kind::Vector, 2);
    } else if (what == "anchored") {
      objectSubject(Subject::Anchored, Kind::Vector, 2);
    } else if (what == "size") {
      objectSubject(Subject::Size, Kind::Vector, 2);
    } else if (what == "on") {
      objectSubject(Subject::On, Kind::Bool);
    } else if (what == "value") {
      objectSubject(Subject::SliderValue, Kind::Float);
    } else if (what == "quality") {
      subject(Subject::Quality, 0, Kind::Level);
    } else if (what == "banner") {
      words(Subject::Banner, 0, {"shown", "hidden", "none"});
    } else if (what == "ad") {
      words(Subject::AdShown, 0, {"none", "interstitial", "rewarded"});
    } else if (what == "consent") {
      words(Subject::ConsentShown, 0, {"shown", "hidden"});
    } else if (what == "consent-status") {
      subject(Subject::ConsentStatusValue, 0, Kind::Int);
    } else if (what == "engine") {
      words(Subject::EngineState, 1, {"running", "stopped"});
      e.object = object(t[1]);
    } else if (what == "layout") {
      subject(Subject::Layout, 0, Kind::Int);
    } else if (what == "constraints") {
      words(Subject::Constraints, 1, {"none", "all"});
      e.object = object(t[1]);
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
      // `log error contains|count` reads the error lines, `log contains|count` the debug lines.
      const bool errors = t.size() >= 2 && !t[1].quoted && t[1].text == "error";
      // Where `contains` or `count` should stand: 1 after `log`, 2 after `log error`.
      const size_t at = errors ? 2 : 1;
      const char* form = errors ? "log error" : "log";
      if (t.size() > at && !t[at].quoted && t[at].text == "contains") {
        // This form has no operator or value, so it bypasses subject() and fills the fields
        // itself. `expected` stays empty, which works because ExpectationCheck answers these
        // subjects before it reads an expected value.
        if (t.size() != at + 2) fail(fmt::format("expected `expect {} contains \"TEXT\"`", form));
        e.subject = errors ? Subject::LogErrorContains : Subject::LogContains;
        e.name = text(t[at + 1], "the text");
        e.subjectText = joined(t);
      } else if (t.size() > at && !t[at].quoted && t[at].text == "count") {
        if (t.size() < at + 2) fail(fmt::format("expected `expect {} count \"TEXT\" == N`", form));
        // The quoted text belongs to the subject: in `log count "x" == 2` the words after `log`
        // are `count` and "x", so args is 2 and the comparison starts at ==.
        subject(errors ? Subject::LogErrorCount : Subject::LogCount, at + 1, Kind::Int);
        e.name = text(t[at + 1], "the text");
      } else {
        fail(fmt::format("expected `expect {0} contains \"TEXT\"` or `expect {0} count \"TEXT\" == N`", form));
      }
    } else {
      fail(fmt::format("unknown expectation '{}'", what));
    }
    return e;
  }

  int line_;
  // Goes up on entering a `repeat` and down again on leaving it, so it measures nesting.
  int repeatDepth_ = 0;
};

}  // namespace

Script parseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  // Raised before a line is parsed, so the first line is 1; blank and comment lines count as well
  // and keep the numbers in step with the file.
  int lineNo = 0;
  size_t start = 0;
  bool quit = false;
  // The `<=` lets an empty last line through, which gives no tokens. For "a\nb" the starts are 0
  // and 2; the step past the end then makes it 4, beyond the size of 3, and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNo;
    const std::vector<Token> tokens = tokenize(text.substr(start, end - start), lineNo);
    // Blank lines and lines with nothing but a comment add no command.
    if (!tokens.empty()) {
      LineParser p(lineNo);
      Command c{lineNo, p.command(tokens)};
      // After the quit hooks the game is over: what is left to do is to look.
      if (quit && !std::holds_alternative<Expect>(c.action) && !std::holds_alternative<Dump>(c.action))
        throw ScriptError(lineNo, "only `expect` and `dump` may follow `quit`");
      // Set after the test above, so the first `quit` passes and a second one is refused.
      quit = quit || std::holds_alternative<Quit>(c.action);
      script.commands.push_back(std::move(c));
    }
    start = end + 1;
  }
  return script;
}

}  // namespace fc::script
