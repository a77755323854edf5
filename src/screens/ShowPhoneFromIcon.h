#pragma once
// ShowPhoneFromIcon — the phone panel grows out of the phone icon to its place on screen, and
// shrinks back into the icon. Its start point is where the icon is, taken before its first frame.
#include "screens/ShowPhone.h"

class ShowPhoneFromIcon : public ShowPhone {
public:
    ShowPhoneFromIcon(engine::RectTransform* phoneIcon = nullptr, engine::RectTransform* closeButton = nullptr)
        : _phoneIconTransfrom(phoneIcon), _closeButton(closeButton) {}

    // Anchored position of the panel once it has come in.
    static constexpr float SHOWN_X = 0.0f;
    static constexpr float SHOWN_Y = 197.7f;

    void showPhone() override;
    void hidePhone() override; // tells no hook

    engine::RectTransform* _phoneIconTransfrom = nullptr; // editor
    engine::RectTransform* _closeButton = nullptr;        // editor

protected:
    void start() override;
};
