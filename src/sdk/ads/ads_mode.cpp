/*
 * Maps ads modes to their command-line words and back through one table, which the error text
 * reads too, so the directions cannot disagree.
 */
#include "sdk/ads/ads_mode.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace fc::sdk {
namespace {

constexpr std::array<std::pair<std::string_view, AdsMode>, 6> kModes = {{
    {"instant", AdsMode::Instant},
    {"manual", AdsMode::Manual},
    {"async", AdsMode::Async},
    {"slow", AdsMode::Slow},
    {"nofill", AdsMode::NoFill},
    {"error", AdsMode::Error},
}};

}  // namespace

AdsMode parseAdsMode(std::string_view text) {
  for (const auto& [name, mode] : kModes)
    if (name == text) return mode;
  std::string known;
  for (const auto& [name, mode] : kModes) known += fmt::format("{}{}", known.empty() ? "" : ", ", name);
  throw std::invalid_argument(fmt::format("unknown ads mode '{}' (known: {})", text, known));
}

std::string_view adsModeName(AdsMode mode) {
  for (const auto& [name, m] : kModes)
    if (m == mode) return name;
  // Reached just for a value the table lacks, such as one cast from an integer.
  return "instant";
}

}  // namespace fc::sdk
