/*
 * Slides a content rectangle along a straight line as a scrollbar moves, polling the bar's value
 * each frame instead of listening for changes.
 */
#include "scenes/scroll_view.h"

namespace fc {

const ClassInfo& ScrollView::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<ScrollView>("ScrollView")
                                    .field("content", &ScrollView::content)
                                    .field("scrollbar", &ScrollView::scrollbar)
                                    .field("startPosition", &ScrollView::startPosition)
                                    .field("endPosition", &ScrollView::endPosition)
                                    .build();
  return info;
}

void ScrollView::update() {
  if (!content || !scrollbar) return;
  const float t = scrollbar->value();
  // From (0, 0) to (-600, 0), a value of 0.25 gives (-150, 0).
  content->anchoredPosition = startPosition + (endPosition - startPosition) * t;
}

}  // namespace fc
