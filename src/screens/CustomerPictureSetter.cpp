/*
 * Takes the portrait from the manager's current record, falls back to the default one, and puts it
 * in the object's own image as a sprite. The frame's tint is drawn separately at the end, so it
 * changes even when the portrait does not.
 */
#include "screens/CustomerPictureSetter.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

void CustomerPictureSetter::awake() { _picture = getComponent<engine::Image>(); }

void CustomerPictureSetter::setPicture() {
    const PaintableObject& record = GameManager::Instance().currentPaintableObject();
    std::shared_ptr<engine::Texture2D> portrait = record.customerPicture.get();
    if (!portrait) {
        engine::Log::warningf("Customer picture \"{}\" of {} is missing; showing the default",
                              record.customerPicture.name(), record.customerName);
        // The default can be missing as well; portrait then stays null and the sprite is cleared
        // below.
        portrait = engine::Resources::load<engine::Texture2D>(DEFAULT_PICTURE);
    }
    if (_picture) {
        // One sprite per texture, so showing the same customer again makes nothing new.
        if (!portrait) _picture->setSprite(nullptr);
        else if (!_picture->sprite() || _picture->sprite()->texture != portrait)
            _picture->setSprite(engine::Sprite::fromTexture(portrait, portrait->name()));
        // Sized after the sprite is set, since portraits may differ in pixel size.
        _picture->setNativeSize();
    }
    // An empty palette has no index to draw, so the frame then keeps its colour.
    if (_edgeImage && !_colors.empty())
        _edgeImage->setColor(_colors[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(_colors.size())))]);
}
