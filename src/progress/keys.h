#pragma once
// Every key of the progress store. Keys are read at each use; nothing keeps a
// copy. A key never written reads 0 (or the empty string).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fc::keys {

// Wallet and first run.
inline constexpr std::string_view kPara = "Para";
inline constexpr std::string_view kIlkkit = "ilkkit";

// Selection passed from the garage to the mission scene.
inline constexpr std::string_view kSeciliArac = "SeciliArac";
inline constexpr std::string_view kSeciliGorev = "SeciliGorev";
inline constexpr std::string_view kTutoAktif = "TutoAktif";
inline constexpr std::string_view kGidilicekSahne = "GidilicekSahne";

// Progress.
inline constexpr std::string_view kKilitliGorev = "KilitliGorev";
inline constexpr std::string_view kSonenAtes = "SonenAtes";
inline constexpr std::string_view kUcretTam = "UcretTam";
inline constexpr std::string_view kHangiOdul = "HangiOdul";

// Vehicles owned (vehicle 0 is always owned and has no key).
inline constexpr std::array<std::string_view, 4> kAracSahip = {"", "Arac1", "Arac2", "Arac3"};

// Parts shop state and fitted slots, one key per category for all vehicles.
inline constexpr std::string_view kGecerliParca = "GecerliParca";
inline constexpr std::string_view kHangiParca = "HangiParca";
inline constexpr std::string_view kGecerliEgzoz = "GecerliEgzoz";
inline constexpr std::string_view kGecerliKoruma = "GecerliKoruma";
inline constexpr std::string_view kGecerliGuneslik = "GecerliGuneslik";
inline constexpr std::string_view kGecerliAksesuar = "GecerliAksesuar";
inline constexpr std::string_view kGecerliSiren = "GecerliSiren";

// Settings.
inline constexpr std::string_view kQualityIndexPref = "qualityIndexPref";
inline constexpr std::string_view kHamgiKalite = "HamgiKalite";
inline constexpr std::string_view kPlaka = "plaka";

// Part categories 0..4 and their purchase-flag words.
inline constexpr int kCategoryCount = 5;
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryWord = {"Egzoz", "Koruma", "Guneslik",
                                                                               "Aksesuar", "Siren"};
inline constexpr std::array<int, kCategoryCount> kCategoryItems = {5, 7, 8, 4, 6};
inline constexpr std::array<std::string_view, kCategoryCount> kFittedSlotKey = {
    kGecerliEgzoz, kGecerliKoruma, kGecerliGuneslik, kGecerliAksesuar, kGecerliSiren};

// Purchase flag of a part: category word, vehicle digit, item digit
// ("Koruma13" is bumper guard 3 of vehicle 1). None outside the catalogue.
std::optional<std::string> purchaseFlag(int vehicle, int category, int item);

// All 120 purchase-flag keys, in vehicle, category, item order.
const std::array<std::string, 120>& allPurchaseFlags();

}  // namespace fc::keys
