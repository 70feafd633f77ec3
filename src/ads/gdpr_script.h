#pragma once
// GDPRScript: asks for the player's consent to ad data use when its scene
// starts. It refreshes the consent information, loads the consent form when
// one is available and shows it for as long as consent is required, loading
// it again after each dismissal. Any SDK error is logged and ends the flow for
// this scene start. It writes nothing to the progress store.
//
// SDK callbacks are handed to the main thread before they log or call the SDK
// again, and are dropped when the behaviour is gone by then.
#include <optional>

#include "platform/behaviour.h"
#include "platform/consent_sdk.h"

namespace fc {

class GDPRScript : public Behaviour {
  FC_BEHAVIOUR(GDPRScript)

 public:
  void start() override;

  // The form of the last successful load, for tests and scripts.
  const std::optional<ConsentFormHandle>& consentForm() const { return _consentForm; }

  // The request sent at every scene start.
  static ConsentRequestParameters requestParameters();

 private:
  void OnConsentInfoUpdated(std::optional<ConsentError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::optional<ConsentFormHandle> form, std::optional<ConsentError> error);
  void OnShowForm(std::optional<ConsentError> error);

  using ErrorHandler = void (GDPRScript::*)(std::optional<ConsentError>);
  ConsentSdk::ErrorCallback onMainThread(ErrorHandler handler);

  std::optional<ConsentFormHandle> _consentForm;
};

}  // namespace fc
