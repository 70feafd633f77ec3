// The script parser on random input, seeded and bounded so that it runs in
// every test run (under the sanitizers there): lines made of the language's
// own words mixed with broken quotes, odd numbers, deep repeats and raw
// bytes, and a good script with random bytes changed. The parser either
// returns commands whose line numbers lie in the script, or throws a
// ScriptError naming such a line; nothing else, and no sanitizer report.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script/script_error.h"
#include "app/script/script_parser.h"

namespace fc::script {
namespace {

const std::vector<std::string> kWords = {
    // commands
    "set", "set-text", "scene", "frames", "seconds", "call", "press", "release", "click", "toggle", "drag", "ad",
    "consent", "trigger", "repeat", "expect", "dump", "jump",
    // expectations and their words
    "key", "text-key", "active", "active-self", "text", "fill", "colour", "interactable", "position", "field",
    "timescale", "count", "errors", "log", "contains", "enter", "stay", "leave", "finish", "close", "accept", "on",
    "off", "==", "!=", "<", "<=", ">", ">=", "=",
    // values
    "0", "1", "-1", "3", "2147483647", "2147483648", "-2147483649", "1e309", "nan", "inf", "-0.5", "0x10", "true",
    "false", "~0.1", "~-1", "~", "~x",
    // names and paths
    "Para", "GameManager.SuPanel", "GameManager.Araclar[0]", "Counter#1.steps[2]", "Counter#x.f", "f[", "a[]",
    "A..b", "a.b.length", "Class#", "#comment", "Player", "Su",
    // texts, good and broken
    "\"Fire 0.1\"", "\"\"", "\"esc \\\" and \\\\\"", "\"open", "a\"b", "\"closed\"tail", "\"Geçildi 🚒\""};

std::string randomToken(std::mt19937& random) {
  switch (random() % 10) {
    case 0: {  // raw bytes, NUL and invalid UTF-8 included
      std::string t;
      for (size_t n = 1 + random() % 6; n > 0; --n) t += static_cast<char>(random() % 256);
      return t;
    }
    case 1: return std::to_string(static_cast<int64_t>(random()) - (1LL << 31));
    default: return kWords[random() % kWords.size()];
  }
}

// Good lines, so that broken ones come at every position.
const std::vector<std::string> kGoodLines = {
    "scene 0", "frames 2", "seconds 1.5", "set Para 5000", "set-text plaka \"FC 1\"", "click GarageManager.PlayBtn",
    "press \"Pad\"", "drag \"Pad\" 3 -4", "toggle \"Music\" off", "ad finish", "consent accept",
    "trigger stay Sensor Player", "expect key Para >= 250", "expect text-key plaka == \"\"", "expect timescale == 1",
    "expect log contains \"Geçildi\"", "expect field Counter.steps.length == 3", "dump", "# a comment", ""};

std::string randomScript(std::mt19937& random, int& lines) {
  static const char* kBlanks[] = {" ", "  ", "\t", " \r"};
  std::string text;
  lines = 1 + static_cast<int>(random() % 12);
  for (int l = 0; l < lines; ++l) {
    if (random() % 3 != 0) {
      text += kGoodLines[random() % kGoodLines.size()] + "\n";
      continue;
    }
    if (random() % 4 == 0)
      for (int d = static_cast<int>(random() % 25); d > 0; --d) text += "repeat " + std::to_string(random() % 4) + " ";
    for (int n = static_cast<int>(random() % 10); n > 0; --n) {
      text += randomToken(random);
      text += kBlanks[random() % 4];
    }
    if (l + 1 < lines || random() % 2) text += '\n';
  }
  return text;
}

// Counts lines as the parser does: every '\n' ends one, and what follows the
// last one is a line too.
int lineCount(const std::string& text) {
  int n = 1;
  for (char c : text) n += c == '\n';
  return n;
}

void expectParsesOrNamesALine(const std::string& text, int& parsed, int& refused) {
  const int lines = lineCount(text);
  try {
    const Script s = parseScript(text, "fuzz.fcs");
    for (const Command& c : s.commands) ASSERT_TRUE(c.line >= 1 && c.line <= lines) << c.line << " of " << lines;
    ++parsed;
  } catch (const ScriptError& e) {
    ASSERT_TRUE(e.line() >= 1 && e.line() <= lines) << e.line() << " of " << lines << ": " << e.what();
    ASSERT_NE(std::string(e.what()), "");
    ++refused;
  }
  // Anything else thrown escapes and fails the test with the script's seed.
}

TEST(ScriptParserFuzz, RandomLinesParseOrNameTheirLine) {
  std::mt19937 random(9112);
  int parsed = 0, refused = 0;
  for (int i = 0; i < 5000; ++i) {
    int lines = 0;
    const std::string text = randomScript(random, lines);
    SCOPED_TRACE(::testing::Message() << "script " << i << ":\n" << text);
    expectParsesOrNamesALine(text, parsed, refused);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(parsed, 300);  // both ends are reached
  EXPECT_GT(refused, 1000);
}

TEST(ScriptParserFuzz, AGoodScriptWithRandomBytesChanged) {
  const std::string good =
      "# pick mission 0 in the garage\n"
      "scene 0\nframes 2\n"
      "expect text GarageManager.ParaText == \"5,000\"\n"
      "click GarageManager.PlayBtn\nclick \"Mission 0 Button\"\nseconds 1.2\nexpect scene == 1\n"
      "trigger enter ArkaParkManager Player GameManager.Araclar[0]\n"
      "repeat 4 trigger enter \"Fire 0.1\" Su\n"
      "expect position GameManager.FpsKameraKonum == 1 2.5 -3 ~0.01\n"
      "expect colour \"Bay\" == 1 0 0 1\nexpect log count \"Geçildi\" == 1\n"
      "call Levelci.Start 3\nset-text plaka \"34 FC 112\"\ndrag \"Joystick\" 10 -4\ndump\n";
  int parsed = 0, refused = 0;
  expectParsesOrNamesALine(good, parsed, refused);
  ASSERT_EQ(parsed, 1) << "the unchanged script must parse";
  std::mt19937 random(4242);
  for (int i = 0; i < 3000; ++i) {
    std::string text = good;
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = static_cast<char>(random() % 256); break;
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, 1, "\"\\#~[].\n "[random() % 9]); break;
      }
    }
    SCOPED_TRACE(::testing::Message() << "variant " << i << ":\n" << text);
    expectParsesOrNamesALine(text, parsed, refused);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(parsed, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace fc::script
