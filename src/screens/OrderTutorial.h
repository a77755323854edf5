#pragma once
// OrderTutorial — the one-time pointer at the send button on the first order.
//
// Until it has once run to its end (saved as "ORDER"), it shows itself in ORDER and hides in
// TITLE. `enableDestruction` makes the send button's tap fire its animator's "Dest" trigger; the
// closing animation ends in `destrySelf`, which saves the key and removes it. In every later run
// it removes itself before its first frame, never hearing the game state.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

class OrderTutorial : public engine::Component {
public:
    explicit OrderTutorial(engine::Button* sendBtn = nullptr) : _sendBtn(sendBtn) {}

    static constexpr const char* SAVED_KEY = "ORDER";

    void enableDestruction();
    void destrySelf();

    engine::Button* _sendBtn = nullptr; // editor

protected:
    void start() override;

private:
    void triggerDestruction();
};
