#pragma once
// ShowPhoneFromSide — the phone panel slides in from `_originalPosition` (off screen) to x = 0,
// and out to the left past the screen's edge.
#include "screens/ShowPhone.h"

class ShowPhoneFromSide : public ShowPhone {
public:
    explicit ShowPhoneFromSide(glm::vec3 originalPosition = glm::vec3(0.0f)) { _originalPosition = originalPosition; }

    // Anchored x the panel leaves to: beyond the left edge of any portrait screen.
    static constexpr float HIDDEN_X = -2200.0f;

    void showPhone() override;
    void hidePhone() override;
};
