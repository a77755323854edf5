#pragma once
// EndingScreen — the ending screen's "Tap to continue" prompt and its hand-over: a tap slides the
// ending screen out and the lootbox screen in (TapToContinueOnEnding).
//
//   EndingScreen ending = EndingScreen::build(endingRoot, lootboxRoot, &paintedObject, &confetti, {&badge});
//   ending.prompt->showTapToContinue();                  // when the results have shown
#include "screens/TapToContinueOnEnding.h"

struct EndingScreen {
    TapToContinueOnEnding* prompt = nullptr;

    // The prompt near the bottom of `parts.endingCanvas`; the lootbox screen starts hidden.
    static EndingScreen build(EndingScreenParts parts);
};
