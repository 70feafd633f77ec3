// GarageManager: graphics quality buttons and menu music.
#include "garage/garage_manager.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "progress/keys.h"

namespace fc {

void GarageManager::SetQuality(int kalite) {
  engine().quality().setLevel(kalite, true);
  store().setInt(keys::kQualityIndexPref, kalite);
  for (const Ref<Text>& label : KaliteText)
    if (label) label->color = colors::kWhite;
  // The highlight follows the pressed button's index, not the level applied.
  const int highlighted = store().getInt(keys::kHamgiKalite);
  if (checkIndex(KaliteText.size(), "KaliteText", highlighted))
    if (const Ref<Text>& label = KaliteText[static_cast<size_t>(highlighted)]) label->color = colors::kGreen;
}

void GarageManager::HangiSetButton(int KaliteMode) { store().setInt(keys::kHamgiKalite, KaliteMode); }

void GarageManager::HangiSes(int i) {
  if (!checkIndex(Sesler.size(), "Sesler", i) || !AnaSes) return;
  AnaSes->clip = Sesler[static_cast<size_t>(i)];
  AnaSes->play();
}

}  // namespace fc
