/*
 * Keeps the plate labels in step with one text in the progress store. At start the stored text
 * goes to the plates and the placeholder; PlakaDegistir later replaces it and reprints the plates.
 * Each print reads the store again, so the store is the only source of the text.
 */
#include "garage/plaka_manager.h"

#include "platform/engine.h"
#include "progress/keys.h"

namespace fc {

const ClassInfo& PlakaManager::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<PlakaManager>("PlakaManager")
                                    .op("PlakaYazdir", &PlakaManager::PlakaYazdir)
                                    .op("plakaTutucuEsitle", &PlakaManager::plakaTutucuEsitle)
                                    .op("PlakaDegistir", &PlakaManager::PlakaDegistir)
                                    .field("PlaceHolderText", &PlakaManager::PlaceHolderText)
                                    .field("Plaka", &PlakaManager::Plaka)
                                    .build();
  return info;
}

void PlakaManager::start() {
  PlakaYazdir();
  plakaTutucuEsitle(PlaceHolderText);
}

void PlakaManager::PlakaYazdir() {
  for (const Ref<Text>& label : Plaka)
    if (label) label->text = engine().store().getString(keys::kPlaka);
}

void PlakaManager::plakaTutucuEsitle(Ref<Text> Tutucu) {
  if (Tutucu) Tutucu->text = engine().store().getString(keys::kPlaka);
}

void PlakaManager::PlakaDegistir(std::string plakaText) {
  // The store is written first because PlakaYazdir reads the text back from it. The placeholder is
  // not touched here; plakaTutucuEsitle sets it.
  engine().store().setString(keys::kPlaka, plakaText);
  engine().log().debug(engine().store().getString(keys::kPlaka));
  PlakaYazdir();
}

}  // namespace fc
