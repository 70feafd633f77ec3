#pragma once
// The user-consent SDK: refreshes what consent the user has to give, loads a
// consent form and shows it. Callbacks may arrive on any thread; callers that
// log or touch game state from them hand them to the main thread first.
//
// The lower half is the form a front end draws and the player's answers:
// "Consent" and "Do not consent" side by side, each an answer that is kept,
// and "Close", which answers nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fc {

// Consent status as the SDK reports it.
enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// What the player answered on the form, kept with the status: both answers
// make the status obtained, and only a consent lets ads use the player's data.
enum class ConsentChoice : int { None = 0, Consented = 1, Refused = 2 };

// Whether ads may be chosen with the player's data: where no consent is
// required, or where the player consented. Before the status is known, and
// while the answer is still outstanding, they may not.
constexpr bool allowsPersonalisedAds(ConsentStatus status, ConsentChoice choice) {
  return status == ConsentStatus::NotRequired ||
         (status == ConsentStatus::Obtained && choice == ConsentChoice::Consented);
}

// Debug geography of a consent request.
enum class DebugGeography : int { Disabled = 0, Eea = 1, NotEea = 2 };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::optional<std::vector<std::string>> testDeviceIds;  // none: no list at all
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct ConsentError {
  int code = 0;
  std::string message;
  // The error's text form, as it is written to the error log.
  std::string text() const { return "FormError code " + std::to_string(code) + ": " + message; }
};

struct ConsentFormHandle {
  uint64_t id = 0;
  friend bool operator==(ConsentFormHandle, ConsentFormHandle) = default;
};

class ConsentSdk {
 public:
  using ErrorCallback = std::function<void(std::optional<ConsentError>)>;
  using FormCallback = std::function<void(std::optional<ConsentFormHandle>, std::optional<ConsentError>)>;

  virtual ~ConsentSdk() = default;

  virtual void update(const ConsentRequestParameters& parameters, ErrorCallback done) = 0;
  virtual bool isConsentFormAvailable() const = 0;
  virtual void loadForm(FormCallback done) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  // The answer kept with an obtained status; None before any answer.
  virtual ConsentChoice consentChoice() const = 0;
  // `dismissed` runs when the player has answered the form.
  virtual void showForm(ConsentFormHandle form, ErrorCallback dismissed) = 0;

  // ---- the form on screen (front ends, scripts, tests) ------------------
  virtual bool formShowing() const = 0;
  // The form's "Consent" button: status becomes obtained, the choice
  // consented, and both are kept.
  virtual void pressConsent() = 0;
  // The form's "Do not consent" button: status becomes obtained, the choice
  // refused, and both are kept; ads are then chosen without the player's data.
  virtual void pressDoNotConsent() = 0;
  // The form's "Close" button: the status stays as it is.
  virtual void pressClose() = 0;
};

}  // namespace fc
