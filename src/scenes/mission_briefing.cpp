/*
 * Polls the stored mission number each frame and opens the briefing panel once when that number
 * changes during driving. While the panel is up, the same update either puts it away or keeps its
 * hint matched to the input device.
 */
#include "scenes/mission_briefing.h"

#include "mission/game_manager.h"
#include "platform/engine.h"
#include "progress/keys.h"
#include "scenes/control_names.h"
#include "scenes/mission_brief.h"

namespace fc {

const ClassInfo& MissionBriefing::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MissionBriefing>("MissionBriefing")
                                    .field("gameManager", &MissionBriefing::gameManager)
                                    .field("panel", &MissionBriefing::panel)
                                    .field("title", &MissionBriefing::title)
                                    .field("task", &MissionBriefing::task)
                                    .field("details", &MissionBriefing::details)
                                    .field("goHint", &MissionBriefing::goHint)
                                    .build();
  return info;
}

namespace {

// An unset handle counts as hidden, and so does a panel whose parent is switched off.
bool active(const ObjectRef& o) { return o && o->activeInHierarchy(); }

}  // namespace

void MissionBriefing::update() {
  if (!gameManager) return;
  const GameManager& gm = *gameManager;
  // A mission is begun while neither the water phase nor a finish is shown;
  // the tutorial's finish selects mission 0 under its finish panel, which is
  // no beginning.
  const bool driving = !active(gm.SuPanel) && !active(gm.FinishPanel);
  const int m = engine().store().getInt(keys::kSeciliGorev);
  // A change seen while not driving leaves briefed_ alone, so it is picked up once driving
  // resumes.
  if (m != briefed_ && driving) {
    // Recorded even under the tutorial panel, so closing that panel does not open a late briefing;
    // it also keeps a dismissed briefing from reopening when the throttle is released.
    briefed_ = m;
    if (!active(gm.TutoPanel)) open(m);
  }
  GameObject* shown = panel.get();
  if (!shown || !shown->activeSelf()) return;
  // Driving off, or already parking (a script covers the bay's sensors).
  if (gm.GazAcik || !driving || active(gm.ParkSayacpanel)) {
    shown->setActive(false);
    return;
  }
  writeGoHint();
}

void MissionBriefing::open(int mission) {
  const auto brief = mission_scene::briefOf(mission);
  if (!brief || !panel) return;
  if (title) title->text = brief->title;
  if (task) task->text = mission_scene::taskText(*brief);
  if (details) details->text = "On " + brief->street + ", pays " + engine().numberFormat().n0(brief->payout);
  // Forces the hint to be written for each opening, even if the device is unchanged.
  hintWritten_ = false;
  writeGoHint();
  panel->setActive(true);
}

void MissionBriefing::writeGoHint() {
  const Input& input = engine().input();
  // The flag is needed because hintFor_ starts as Touch: comparing devices alone would skip the
  // first write for a touch player.
  if (!goHint || (hintWritten_ && input.lastDevice() == hintFor_)) return;
  hintWritten_ = true;
  hintFor_ = input.lastDevice();
  goHint->text = "or drive off with " + controls::nameFor(input, "Throttle");
}

}  // namespace fc
