#pragma once
// ScreenBackdrop — the sky the 2-D screens sit on when no tank is behind them (the order and
// results demos): peach at the bottom rising into periwinkle, full screen, taking no touches.
namespace engine {
class RectTransform;
}

void addScreenBackdrop(engine::RectTransform& canvas);
