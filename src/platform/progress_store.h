#pragma once
// The persistent key-value store that holds all of the game's progress.
// A key never written reads 0 or the empty string. Keys are case-sensitive.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fc {

class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  virtual int32_t getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  // A save point, which the engine asks for at scene loads and at quit: writes
  // that could not be saved before are tried again, then housekeeping.
  virtual void checkpoint() {}
  // Keeps a backup of a store that is known good (the garage start asks).
  virtual void backup() {}

  // What the player should know about saving, for the window to show.
  struct SaveNotice {
    enum class Kind {
      None,
      Recovered,  // the saved progress was damaged or empty and was replaced; said once
      NotSaving,  // progress cannot be saved now; shown until saving works again
    };
    Kind kind = Kind::None;
    std::string text;
    uint64_t revision = 0;  // changes with every new notice
  };
  virtual const SaveNotice& saveNotice() const {
    static const SaveNotice none;
    return none;
  }

  // Everything stored, by key, for dumps and diagnostics. A store that cannot
  // list its keys returns nothing.
  struct Entries {
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
  };
  virtual Entries entries() const { return {}; }
};

// Adds to a stored wallet value without overflowing: the sum saturates at the
// limits of a 32-bit integer.
int32_t saturatingAdd(int32_t a, int64_t b);

}  // namespace fc
