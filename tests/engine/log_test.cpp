// The log's echo to a file: each line as written, with the time it was
// written when asked (a run log read after a crash needs it), while the
// lines kept for scripts never carry a time.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace fc {
namespace {

std::string echoed(bool times) {
  std::FILE* f = std::tmpfile();
  Log log;
  log.setEcho(f, f);
  log.setEchoTimes(times);
  log.debug("Parking timer started");
  log.error("no route point 7");
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(c));
  std::fclose(f);
  EXPECT_EQ(log.lines().front().text, "Parking timer started") << "kept without a time";
  return out;
}

TEST(LogEcho, LinesCarryTheirTimeWhenAsked) {
  EXPECT_EQ(echoed(false), "Parking timer started\nerror: no route point 7\n");
  const std::regex stamped(
      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z Parking timer started\n"
      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z error: no route point 7\n");
  const std::string withTimes = echoed(true);
  EXPECT_TRUE(std::regex_match(withTimes, stamped)) << withTimes;
}

}  // namespace
}  // namespace fc
