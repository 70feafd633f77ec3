/*
 * Runs the consent flow as a chain of SDK callbacks: start asks for an information update, its
 * result may lead to loading a form, and a loaded form is shown if the status is Required. Closing
 * the form leads back to loading, so the chain repeats until the status changes, no SDK is
 * registered or an error arrives. Each step looks up the ConsentSdk service again, and the form
 * handle in _consentForm is the state the steps leave behind.
 */
#include "ads/gdpr_script.h"

#include <utility>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

const ClassInfo& GDPRScript::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<GDPRScript>("GDPRScript").build();
  return info;
}

ConsentRequestParameters GDPRScript::requestParameters() {
  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // The shipped request asks as if the device were in the European Economic Area.
  parameters.debugSettings.geography = DebugGeography::Eea;
  parameters.debugSettings.testDeviceIds = std::nullopt;
  return parameters;
}

// 1.
void GDPRScript::start() {
  ConsentSdk* sdk = engine().service<ConsentSdk>();
  // Without a consent service the flow ends here silently: nothing is logged and no callback
  // follows.
  if (!sdk) return;
  sdk->update(requestParameters(), onMainThread(&GDPRScript::OnConsentInfoUpdated));
}

// 2.
void GDPRScript::OnConsentInfoUpdated(std::optional<ConsentError> error) {
  if (error) {
    engine().log().error(error->text());
    return;
  }
  ConsentSdk* sdk = engine().service<ConsentSdk>();
  if (sdk && sdk->isConsentFormAvailable()) LoadConsentForm();
}

// 3.
void GDPRScript::LoadConsentForm() {
  ConsentSdk* sdk = engine().service<ConsentSdk>();
  if (!sdk) return;
  Engine* target = &engine();
  // The lambda holds a Ref instead of this, because the form may arrive after the behaviour is
  // destroyed. The engine pointer is raw, so the engine must outlive a pending load.
  Ref<GDPRScript> self = refOf(*this);
  sdk->loadForm([target, self](std::optional<ConsentFormHandle> form, std::optional<ConsentError> error) {
    target->post([self, form, error = std::move(error)]() mutable {
      if (GDPRScript* script = self.get()) script->OnLoadConsentForm(form, std::move(error));
    });
  });
}

// 4.
void GDPRScript::OnLoadConsentForm(std::optional<ConsentFormHandle> form, std::optional<ConsentError> error) {
  if (error) {
    engine().log().error(error->text());
    return;
  }
  // Stored before the status check, so the handle is kept even when the form is not shown. A
  // result with neither form nor error clears it.
  _consentForm = form;
  ConsentSdk* sdk = engine().service<ConsentSdk>();
  if (sdk && _consentForm && sdk->consentStatus() == ConsentStatus::Required)
    sdk->showForm(*_consentForm, onMainThread(&GDPRScript::OnShowForm));
}

// 5. The player closed the form: load it again; it shows again only while
// consent is still required.
void GDPRScript::OnShowForm(std::optional<ConsentError> error) {
  if (error) {
    engine().log().error(error->text());
    return;
  }
  LoadConsentForm();
}

ConsentSdk::ErrorCallback GDPRScript::onMainThread(ErrorHandler handler) {
  Engine* target = &engine();
  Ref<GDPRScript> self = refOf(*this);
  return [target, self, handler](std::optional<ConsentError> error) {
    // Without mutable the captured error would be const, and std::move would copy it.
    target->post([self, handler, error = std::move(error)]() mutable {
      if (GDPRScript* script = self.get()) (script->*handler)(std::move(error));
    });
  };
}

}  // namespace fc
