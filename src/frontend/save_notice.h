#pragma once
// The notice the window shows over the game when saving progress is in
// trouble ("Progress can't be saved: disk full — it is kept until you quit")
// or when saved progress was recovered at start. It never takes a press: the
// game goes on under it. It is drawn over the front end's layers (the banner
// included), except a full-screen ad. A trouble notice stays until saving works again; a
// recovery notice shows for a few seconds and fades.
//
// The words come from the progress store (ProgressStore::saveNotice()); this
// file only decides when and where they show and draws them.
#include <cstdint>
#include <string_view>

#include "platform/math.h"
#include "platform/progress_store.h"
#include "frontend/screen_layers.h"

struct ImDrawList;
struct ImFont;

namespace fc::frontend {

// Seconds a recovery notice is shown, the last of them fading out.
inline constexpr double kRecoveredNoticeSeconds = 10.0;
// The notice's widest and tallest, in canvas units (two lines of text).
inline constexpr float kNoticeWidth = 620.0f;
inline constexpr float kNoticeMaxHeight = 50.0f;

// How visible the store's notice is now (0 hidden .. 1), from when each
// notice first showed; `now` in real seconds.
class SaveNoticeClock {
 public:
  float opacity(const ProgressStore::SaveNotice& notice, double now);

 private:
  uint64_t revision_ = 0;
  double shownSince_ = 0.0;
};

struct SaveNoticeBox {
  bool visible = false;
  bool trouble = false;        // a trouble (amber) or a recovery (green) notice
  std::string_view text;       // the store's own text; valid while the notice is unchanged
  LayerRect bounds;            // the most the box may cover; it hangs from the top, sized to its text
  float textSize = 16.0f;      // pixels
  float opacity = 1.0f;
};

// Laid out in window pixels (y up): hanging from the top edge, centred, or
// below the top `topInset` pixels (a banner there).
SaveNoticeBox layoutSaveNotice(const ProgressStore::SaveNotice& notice, float opacity, Vec2 windowSize, float scale,
                               float topInset = 0.0f);
void paintSaveNotice(ImDrawList& list, ImFont* font, const SaveNoticeBox& box, Vec2 windowSize);

}  // namespace fc::frontend
