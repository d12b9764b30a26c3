#include "auth/name_validator.h"

#include "auth/onboarding_state.h"

namespace ludo {

NameValidator::NameValidator(QObject* parent) : QValidator(parent) {}

QValidator::State NameValidator::validate(QString& input, int& pos) const {
  input = OnboardingState::withoutControls(input, &pos);
  if (OnboardingState::userPerceivedLength(input) > OnboardingState::kMaxName) return Invalid;
  // Too short is still fine while typing: saving explains the rule.
  return Acceptable;
}

}  // namespace ludo
