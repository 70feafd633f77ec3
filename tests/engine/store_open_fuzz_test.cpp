// The store's opening path on random damage, seeded and bounded so that it
// runs in every test run (under the sanitizers there): a sound store file is
// mutated (bytes flipped in its header or anywhere, cut short, pages zeroed,
// garbage appended, a bogus write-ahead log beside it) and opened with a
// sound backup beside it, sometimes with a damaged one. Whatever the bytes,
// opening never crashes and ends in one of two sound states:
//   - the file was taken as damaged and moved aside: the values are the
//     backup's (or none when the backup is damaged too);
//   - the file was kept: the store reads and writes, and a write survives a
//     reopen.
// Either way the file left at the path passes SQLite's integrity check.
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/store_fixture.h"

namespace fc::testing {
namespace {

namespace fs = std::filesystem;

std::string mutate(std::string bytes, std::mt19937& random) {
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n == 0 ? 0 : n - 1)(random); };
  switch (pick(6)) {
    case 0:  // a few bytes of the header
      for (size_t n = 1 + pick(4); n > 0; --n) bytes[pick(std::min<size_t>(100, bytes.size()))] = static_cast<char>(random());
      break;
    case 1:  // bytes anywhere
      for (size_t n = 1 + pick(16); n > 0; --n) bytes[pick(bytes.size())] ^= static_cast<char>(1 + pick(255));
      break;
    case 2:  // cut short
      bytes.resize(pick(bytes.size()));
      break;
    case 3: {  // a page zeroed
      const size_t page = pick(bytes.size() / 4096) * 4096;
      std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), page + 4096)), '\0');
      break;
    }
    case 4:  // garbage appended
      for (size_t n = 1 + pick(5000); n > 0; --n) bytes += static_cast<char>(random());
      break;
    default:  // a run of random bytes somewhere
      for (size_t at = pick(bytes.size()), n = 1 + pick(300); n > 0 && at < bytes.size(); --n, ++at)
        bytes[at] = static_cast<char>(random());
      break;
  }
  return bytes;
}

TEST_F(StoreFixture, OpeningRandomlyDamagedFilesEndsSoundEveryTime) {
  // A sound store and a sound backup with other values, made once.
  std::map<std::string, int32_t> values;
  for (int k = 0; k < 60; ++k) values[fmt::format("key{}", k)] = k * 7;
  makeStore(values, true);
  const std::string backup = bytesOf(bak());
  {
    auto store = open();
    for (int k = 0; k < 60; ++k) store->setInt(fmt::format("key{}", k), k * 11);
    store->setString("plaka", std::string(3000, 'p'));  // an overflow page
    store->checkpoint();
  }
  const std::string sound = bytesOf(path());
  ASSERT_GT(sound.size(), 8192u);

  std::mt19937 random(7041);
  int movedCount = 0, keptCount = 0;
  for (int round = 0; round < 200; ++round) {
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    writeBytes(path(), mutate(sound, random));
    const bool backupDamaged = random() % 5 == 0;
    writeBytes(bak(), backupDamaged ? mutate(backup, random) : backup);
    if (random() % 6 == 0) writeBytes(wal(), mutate(std::string(4096 + 32, '\x37'), random));
    log.clear();

    auto store = open();
    ASSERT_NE(store, nullptr);
    SCOPED_TRACE(fmt::format("round {}", round));
    if (!movedAside().empty()) {
      ++movedCount;
      if (!backupDamaged) {
        EXPECT_EQ(store->getInt("key5"), 35);
        EXPECT_TRUE(log.contains("continuing from the backup"));
      }
    } else {
      ++keptCount;
    }
    store->setInt("probe", round);
    store->checkpoint();
    store.reset();
    EXPECT_EQ(integrityOf(path()), "ok");
    log.clear();
    EXPECT_EQ(open()->getInt("probe"), round);
  }
  // Both ends were reached: damage found, and damage SQLite cannot see.
  EXPECT_GT(movedCount, 20);
  EXPECT_GT(keptCount, 10);
}

}  // namespace
}  // namespace fc::testing
