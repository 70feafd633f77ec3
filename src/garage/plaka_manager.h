#pragma once
// The licence plate in the garage: stores the text the player enters and
// prints it on the plates of the showroom vehicles and in the input field's
// placeholder. The mission scene prints the same stored text on its plates.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/widgets.h"

namespace fc {

class PlakaManager : public Behaviour {
  FC_BEHAVIOUR(PlakaManager)

 public:
  Ref<Text> PlaceHolderText;
  std::vector<Ref<Text>> Plaka;

  void start() override;

  void PlakaYazdir();
  void plakaTutucuEsitle(Ref<Text> Tutucu);
  // Stores the text exactly as entered, the empty text included.
  void PlakaDegistir(std::string plakaText);
};

}  // namespace fc
