// The progress store on disk: a write (median and worst case over a burst,
// each one committed) and a read from memory.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store_opening.h"

namespace fc {
namespace {

// A store in a fresh directory, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "firecrew-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    store = openProgressStore(StoreOptions{.path = dir_ / "progress.sqlite3"}, log);
  }
  ~ScratchStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Log log;
  std::unique_ptr<ProgressStore> store;

 private:
  std::filesystem::path dir_;
};

void BM_StoreWriteBurst(benchmark::State& state) {
  ScratchStore s;
  const std::vector<std::string> keys = {"Para", "SonenAtes", "SeciliGorev", "KilitliGorev", "UcretTam", "HangiOdul"};
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int32_t value = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    s.store->setInt(keys[static_cast<size_t>(value) % keys.size()], value);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    ++value;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
  state.counters["errors"] = static_cast<double>(s.log.errorCount());
}
// A burst of 20,000 writes, as in a long stretch of play without a scene load.
BENCHMARK(BM_StoreWriteBurst)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  ScratchStore s;
  for (int i = 0; i < 200; ++i) s.store->setInt("Siren" + std::to_string(i), i);  // a realistic key count
  s.store->setInt("SeciliArac", 2);
  for (auto _ : state) benchmark::DoNotOptimize(s.store->getInt("SeciliArac"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
}  // namespace fc

BENCHMARK_MAIN();
