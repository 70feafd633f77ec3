#include "sdk/ads/local_consent_sdk.h"

#include <utility>

namespace fc::sdk {
namespace {

constexpr int kInternalError = 1;
constexpr int kInvalidOperation = 3;

}  // namespace

LocalConsentSdk::LocalConsentSdk(LocalConsentSettings settings)
    : settings_(std::move(settings)), file_(settings_.statusFile) {
  if (settings_.reset) file_.clear();
  status_ = file_.read();
}

void LocalConsentSdk::update(const ConsentRequestParameters& parameters, ErrorCallback done) {
  if (settings_.failure == ConsentFailure::UpdateError) {
    if (done) done(ConsentError{kInternalError, "Consent information could not be updated."});
    return;
  }
  const DebugGeography geography = parameters.debugSettings.geography;
  const bool inEea = geography == DebugGeography::Eea ||
                     (geography == DebugGeography::Disabled && settings_.deviceInEea);
  if (!inEea)
    status_ = ConsentStatus::NotRequired;
  else if (file_.read() != ConsentStatus::Obtained)
    status_ = ConsentStatus::Required;
  else
    status_ = ConsentStatus::Obtained;
  file_.write(status_);
  updated_ = true;
  if (done) done(std::nullopt);
}

bool LocalConsentSdk::isConsentFormAvailable() const { return updated_; }

void LocalConsentSdk::loadForm(FormCallback done) {
  if (!done) return;
  if (settings_.failure == ConsentFailure::LoadError) {
    done(std::nullopt, ConsentError{kInternalError, "The consent form could not be loaded."});
    return;
  }
  if (!updated_) {
    done(std::nullopt, ConsentError{kInvalidOperation, "Consent information has not been updated."});
    return;
  }
  done(ConsentFormHandle{nextForm_++}, std::nullopt);
}

void LocalConsentSdk::showForm(ConsentFormHandle form, ErrorCallback dismissed) {
  if (showing_) {
    if (dismissed) dismissed(ConsentError{kInvalidOperation, "A consent form is already on screen."});
    return;
  }
  showing_ = form;
  dismissed_ = std::move(dismissed);
  ++formsShown_;
}

void LocalConsentSdk::pressConsent() {
  if (!showing_) return;
  status_ = ConsentStatus::Obtained;
  file_.write(status_);
  dismiss();
}

void LocalConsentSdk::pressClose() {
  if (showing_) dismiss();
}

void LocalConsentSdk::dismiss() {
  showing_.reset();
  // The callback may show the next form, so it is taken out first.
  if (ErrorCallback done = std::exchange(dismissed_, {})) done(std::nullopt);
}

}  // namespace fc::sdk
