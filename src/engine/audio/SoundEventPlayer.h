#pragma once
// SoundEventPlayer — plays named sound events ("Splash", "Swoop", "Click", "Coin", ...).
//
//   SoundEventPlayer::play("Click");
//
// An event plays the bank's clip of the same name. `enabled` is the gate: while it is false
// `play` returns at once and plays nothing. The game's sound switch is this very flag
// (`ToggleSound::isOn` refers to it), so the advert tracker, the settings and the player agree
// by construction. Sounds that a component plays from its own AudioSource do not pass the gate.
// Every event that did play is kept in a short history, which is how tests and headless runs see
// what was heard.
//
// An event started again while it still rings adds its wave to itself: a burst of coins summed
// past full scale and clipped. So an event that started less than RETRIGGER_SECONDS (real time)
// ago is not started again, and one event holds at most MAX_VOICES channels, a new start taking
// the place of its oldest.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;

class SoundEventPlayer {
public:
    static inline bool enabled = true;
    static constexpr std::size_t HISTORY = 64;
    static constexpr double RETRIGGER_SECONDS = 0.06;
    static constexpr int MAX_VOICES = 2;

    // Plays the event once on a free channel (see above for repeats); an unknown name logs a
    // warning and plays nothing.
    static void play(std::string_view event);
    // Plays the event as a one-shot of `at` (at its volume), leaving its own clip alone.
    static void play(std::string_view event, AudioSource& at);

    // The events that played, oldest first (the last HISTORY of them).
    static const std::vector<std::string>& history();
    static int playCount(std::string_view event);
    static void clearHistory();
};

} // namespace engine
