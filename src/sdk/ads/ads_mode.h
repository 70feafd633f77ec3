#pragma once
// How the local ads SDK serves its house ads: the command line's `--ads MODE`.
#include <string>
#include <string_view>

namespace fc::sdk {

enum class AdsMode {
  Instant,  // every load fills; callbacks run at once on the caller's thread
  Manual,   // loads wait until a test delivers them, in any order
  Async,    // every load fills; callbacks come from a worker thread after a short delay
  Slow,     // as Async, after a long delay
  NoFill,   // every load comes back empty with a no-fill error
  Error,    // every load fails with a load error
};

// "instant", "manual", "async", "slow", "nofill" or "error"; throws
// std::invalid_argument naming the known modes for any other text.
AdsMode parseAdsMode(std::string_view text);
std::string_view adsModeName(AdsMode mode);

}  // namespace fc::sdk
