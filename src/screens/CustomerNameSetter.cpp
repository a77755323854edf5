/*
 * Writes the current record's name into the label, then hides or places the crown by the record's
 * VIP flag. The text has to be set first, because the crown's position is measured from it.
 */
#include "screens/CustomerNameSetter.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void CustomerNameSetter::awake() { _text = getComponent<engine::Text>(); }

void CustomerNameSetter::setName() {
    const PaintableObject& record = GameManager::Instance().currentPaintableObject();
    if (_text) _text->setText(record.customerName);
    if (!_crownRt) return;
    if (!record.isVIP) {
        _crownRt->gameObject().setActive(false);
        return;
    }
    _crownRt->gameObject().setActive(true);
    const float width = _text ? _text->preferredWidth() : 0.0f;
    // A name 120 units wide with the default gap puts the crown at x = 135; its y stays as placed.
    _crownRt->setAnchoredPosition({width + _offsetX, _crownRt->anchoredPosition().y});
}
