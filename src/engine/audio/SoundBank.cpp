/*
 * Keeps one process-wide list of clips that load() fills from the synthesiser and clip() searches
 * by name.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipSynth.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::shared_ptr<AudioClip>>& clips() {
    static std::vector<std::shared_ptr<AudioClip>> all;
    return all;
}

} // namespace

void SoundBank::load() {
    AudioDevice::open();
    // Finding "Click" counts as the whole set being present, so repeated calls add no duplicates.
    if (clip("Click")) return;
    for (auto& c : synthesiseGameClips()) add(std::move(c));
}

void SoundBank::add(std::shared_ptr<AudioClip> clip) {
    if (clip) clips().push_back(std::move(clip));
}

std::shared_ptr<AudioClip> SoundBank::clip(std::string_view name) {
    // With two clips of one name, the one added first wins.
    for (const auto& c : clips())
        if (c->name() == name) return c;
    return nullptr;
}

} // namespace engine
