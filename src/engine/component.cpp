/*
 * Passes a component's requests to its owner object and the engine, which keeps the timed calls
 * and coroutines. A change of the enabled flag travels from setEnabled() through
 * onEnabledChanged() to the engine, which wakes the behaviour or runs its enable or disable hook.
 */
#include "platform/component.h"

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool on) {
  // Setting the same value again must not run those hooks twice.
  if (enabled_ == on) return;
  enabled_ = on;
  onEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const { return enabled() && gameObject().activeInHierarchy(); }

void Behaviour::onEnabledChanged() { engine().behaviourEnabledChanged(*this); }

bool Behaviour::call(std::string_view operation, const Value& arg) {
  const OperationInfo* op = classInfo().findOperation(operation);
  // The caller decides what an unknown name means; the engine's timed calls log an error.
  if (!op) return false;
  op->invoke(*this, arg);
  return true;
}

void Behaviour::invoke(std::string operation, float delay) { engine().invoke(*this, std::move(operation), delay); }
void Behaviour::cancelInvoke() { engine().cancelInvoke(*this); }
void Behaviour::startCoroutine(Task task) { engine().startCoroutine(*this, std::move(task)); }
void Behaviour::stopAllCoroutines() { engine().stopAllCoroutines(*this); }

}  // namespace fc
