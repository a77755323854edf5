#pragma once
// Star — one star of the result row: an unlit star (the image on its own object) that shrinks
// away while the lit star (`_onImage`) pops in over it, with the star's own sound.
//
// `showStar(d)` lights it d seconds from now (the unlit one starts to go half a second earlier).
// The sound waits on the main-thread runner, so it plays even if the row goes away meanwhile
// (and not while the sound switch is off); deactivating the star puts it back to unlit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
class Image;
} // namespace engine

class Star : public engine::Component {
public:
    static constexpr float POP_SECONDS = 0.75f;
    static constexpr float UNLIT_LEAD_SECONDS = 0.5f; // the unlit star starts shrinking this much earlier

    // Scene-set: the lit star, laid over this one as a sibling (a child would shrink with the
    // unlit star).
    engine::Ref<engine::Image> _onImage;

    void showStar(float delay);
    static engine::Routine playSound(engine::Ref<engine::AudioSource> source, float delay);

protected:
    void awake() override;
    void onDisable() override;

private:
    // Weak: when the screen goes, its objects go in any order.
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::AudioSource> _audioSource;
};
