#pragma once
// ColorRatioBarType — which piece of the target-ratio bar a ColorRatioUI is.
enum class ColorRatioBarType {
    LEFT = 0,   // the left end piece
    RIGHT = 1,  // the right end piece
    MIDDLE = 2, // a piece between them
};
