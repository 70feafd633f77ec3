#pragma once
// A progress store that lives in memory only: tests and `--fresh` runs.
#include <map>
#include <string>

#include "platform/progress_store.h"

namespace fc {

class MemoryStore final : public ProgressStore {
 public:
  int32_t getInt(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  Entries entries() const override { return Entries{ints_, strings_}; }

  size_t size() const { return ints_.size() + strings_.size(); }

 private:
  std::map<std::string, int32_t, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace fc
