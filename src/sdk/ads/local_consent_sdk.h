#pragma once
// The game's own consent SDK. It decides whether consent is required from the
// request's debug geography (the European Economic Area requires it), keeps
// the status and the player's answer in its own file, and offers a form with
// "Consent" and "Do not consent" side by side (either makes the status
// obtained, with the answer kept) and "Close" (status unchanged). Callbacks
// run at once on the caller's thread; the SDK is used from the main thread
// only.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/consent_sdk.h"
#include "sdk/ads/consent_file.h"

namespace fc::sdk {

enum class ConsentFailure { None, UpdateError, LoadError };

struct LocalConsentSettings {
  std::string statusFile;           // empty: nothing is kept on disk
  bool reset = false;               // forget the stored status first
  ConsentFailure failure = ConsentFailure::None;
  bool deviceInEea = false;         // where a request without debug geography places the device
  bool notRequired = false;         // every update reports that no consent is required, wherever the device is
};

class LocalConsentSdk final : public ConsentSdk {
 public:
  explicit LocalConsentSdk(LocalConsentSettings settings = {});

  void update(const ConsentRequestParameters& parameters, ErrorCallback done) override;
  bool isConsentFormAvailable() const override;
  void loadForm(FormCallback done) override;
  ConsentStatus consentStatus() const override { return status_; }
  ConsentChoice consentChoice() const override { return choice_; }
  void showForm(ConsentFormHandle form, ErrorCallback dismissed) override;

  bool formShowing() const override { return showing_.has_value(); }
  void pressConsent() override;
  void pressDoNotConsent() override;
  void pressClose() override;

  // Texts of the form's buttons.
  static constexpr const char* kConsentButton = "Consent";
  static constexpr const char* kDoNotConsentButton = "Do not consent";
  static constexpr const char* kCloseButton = "Close";
  int formsShown() const { return formsShown_; }

  // How later requests are answered: a failure, or no consent required.
  void setFailure(ConsentFailure failure) { settings_.failure = failure; }
  void setNotRequired(bool notRequired) { settings_.notRequired = notRequired; }

 private:
  void answer(ConsentChoice choice);
  void dismiss();

  LocalConsentSettings settings_;
  ConsentFile file_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentChoice choice_ = ConsentChoice::None;
  bool updated_ = false;
  uint64_t nextForm_ = 1;
  std::optional<ConsentFormHandle> showing_;
  ErrorCallback dismissed_;
  int formsShown_ = 0;
};

}  // namespace fc::sdk
