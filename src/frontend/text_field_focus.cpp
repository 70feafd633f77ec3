#include "frontend/text_field_focus.h"

#include <utility>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::frontend {

namespace {

InputField* inputFieldOf(GameObject* object) {
  if (!object) return nullptr;
  auto* field = object->getComponent<InputField>();
  return field && field->enabled() ? field : nullptr;
}

}  // namespace

bool TextFieldFocus::isTextField(const GameObject& object) {
  const auto* field = object.getComponent<InputField>();
  return field && field->enabled();
}

void TextFieldFocus::focus(GameObject& object) {
  field_ = object.ref();
  edit_ = TextEdit(inputFieldOf(&object)->text);
}

void TextFieldFocus::pointerDown(GameObject* hit) {
  GameObject* focused = field_.get();
  if (hit && hit == focused) return;  // a press on the field it is typing into
  if (focused) submit();
  if (hit && isTextField(*hit)) focus(*hit);
}

void TextFieldFocus::apply(const TextEditEvent& event) {
  if (!field_) return;
  switch (event.kind) {
    case TextEditEvent::Kind::Insert: edit_.insert(event.text); break;
    case TextEditEvent::Kind::Compose: edit_.compose(event.text, event.composeCaret); break;
    case TextEditEvent::Kind::Key:
      // While the input method composes, it owns Enter and Escape too.
      if (edit_.composing()) break;
      if (event.key == EditKey::Submit) submit();
      else if (event.key == EditKey::Cancel) cancel();
      else edit_.apply(event.key);
      break;
  }
}

void TextFieldFocus::submit() {
  InputField* field = inputFieldOf(field_.get());
  std::string text = edit_.text();
  // Focus ends first: the bindings may hide the field or load a scene.
  field_ = ObjectRef{};
  edit_ = TextEdit();
  if (field) field->submit(std::move(text));
}

void TextFieldFocus::cancel() {
  field_ = ObjectRef{};
  edit_ = TextEdit();
}

void TextFieldFocus::update() {
  GameObject* object = field_.get();
  if (!object) return;  // never focused, or destroyed with its scene
  if (object->destroyPending()) {
    cancel();
    return;
  }
  if (!object->activeInHierarchy() || !inputFieldOf(object)) submit();
}

}  // namespace fc::frontend
