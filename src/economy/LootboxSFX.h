#pragma once
// LootboxSFX — the lootbox's sounds: a build-up that swells over BUILDUP_SECONDS and, when it
// has swelled, the opening. A finger put down while the screen is up fades whatever plays to
// silence and cancels the opening, so a player tapping on is never blasted.
#include "engine/core/Component.h"
#include "engine/reactive/OwnedSubscription.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
struct Finger;
} // namespace engine

class LootboxSFX : public engine::Component {
public:
    static constexpr float PLAY_VOLUME = 0.75f;
    static constexpr float BUILDUP_SECONDS = 3.0f; // ends as the flash peaks
    static constexpr float FADE_SECONDS = 0.5f;

    // ---- editor data ----
    std::shared_ptr<engine::AudioClip> _buildup;
    std::shared_ptr<engine::AudioClip> _open;

    // Starts the build-up from silence; the opening follows when it has swelled.
    void playSound();

protected:
    void awake() override;
    void start() override;
    void onDisable() override;

private:
    void lowerVolume(const engine::Finger& finger);

    engine::AudioSource* _audioSource = nullptr;
    engine::OwnedSubscription _fingerDownDisposable; // for the component's whole life
};
