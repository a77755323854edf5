#pragma once
// AudioDevice — the sound output, through SDL_mixer.
//
// Opening never fails the program: with no audio device (a server, a container, CI) the game is
// silent and says so in one log line. Headless runs use SDL's dummy driver, which plays into
// nothing at real speed. Opened once per process; sources and the event player check `isOpen`.
namespace engine {

class AudioDevice {
public:
    // Opens the device at 44.1 kHz, 16-bit stereo; later calls return the first answer.
    static bool open();
    static bool isOpen() { return open_; }
    // Closes the device (the process is ending); clips keep their samples.
    static void close();
    // Mixer channels available to sources and one-shot sounds.
    static constexpr int CHANNELS = 32;

private:
    static inline bool tried_ = false;
    static inline bool open_ = false;
};

} // namespace engine
