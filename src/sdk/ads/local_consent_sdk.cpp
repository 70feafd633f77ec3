/*
 * Holds a consent status and choice in memory and writes both to its file whenever an update or an
 * answer settles them. A successful update makes the form available, loadForm then gives out a
 * handle, and showForm keeps the dismissal callback until a button is pressed. Both answers are
 * recorded before that callback runs, so it already reads the new status.
 */
#include "sdk/ads/local_consent_sdk.h"

#include <utility>

namespace fc::sdk {
namespace {

constexpr int kInternalError = 1;
constexpr int kInvalidOperation = 3;

}  // namespace

LocalConsentSdk::LocalConsentSdk(LocalConsentSettings settings)
    : settings_(std::move(settings)), file_(settings_.statusFile) {
  // Cleared before the read below, or the old record would still be loaded into memory.
  if (settings_.reset) file_.clear();
  const ConsentRecord kept = file_.readRecord();
  status_ = kept.status;
  choice_ = kept.choice;
}

void LocalConsentSdk::update(const ConsentRequestParameters& parameters, ErrorCallback done) {
  // A failed update leaves status, choice, file and updated_ alone, so a form made available
  // earlier stays available.
  if (settings_.failure == ConsentFailure::UpdateError) {
    if (done) done(ConsentError{kInternalError, "Consent information could not be updated."});
    return;
  }
  const DebugGeography geography = parameters.debugSettings.geography;
  const bool inEea = geography == DebugGeography::Eea ||
                     (geography == DebugGeography::Disabled && settings_.deviceInEea);
  // Without a file the answer is kept for the run only.
  const ConsentRecord kept = file_.path().empty() ? ConsentRecord{status_, choice_} : file_.readRecord();
  if (!inEea || settings_.notRequired)
    status_ = ConsentStatus::NotRequired;
  else if (kept.status != ConsentStatus::Obtained)
    status_ = ConsentStatus::Required;
  else
    status_ = ConsentStatus::Obtained;
  // An answer survives only with Obtained. When consent is not required, the stored choice is
  // overwritten with None, and a later update that requires consent asks again.
  choice_ = status_ == ConsentStatus::Obtained ? kept.choice : ConsentChoice::None;
  file_.write(ConsentRecord{status_, choice_});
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
  // The form on screen keeps its own callback; only the newcomer's is told of the error.
  if (showing_) {
    if (dismissed) dismissed(ConsentError{kInvalidOperation, "A consent form is already on screen."});
    return;
  }
  showing_ = form;
  dismissed_ = std::move(dismissed);
  ++formsShown_;
}

void LocalConsentSdk::pressConsent() { answer(ConsentChoice::Consented); }

void LocalConsentSdk::pressDoNotConsent() { answer(ConsentChoice::Refused); }

void LocalConsentSdk::answer(ConsentChoice choice) {
  if (!showing_) return;
  status_ = ConsentStatus::Obtained;
  choice_ = choice;
  file_.write(ConsentRecord{status_, choice_});
  dismiss();
}

void LocalConsentSdk::pressClose() {
  if (showing_) dismiss();
}

void LocalConsentSdk::dismiss() {
  // Cleared before the callback, or a showForm made inside it would be refused.
  showing_.reset();
  // The callback may show the next form, so it is taken out first.
  if (ErrorCallback done = std::exchange(dismissed_, {})) done(std::nullopt);
}

}  // namespace fc::sdk
