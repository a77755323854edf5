/*
 * Passes the colour on to the image given at construction.
 */
#include "painting/ColorList.h"

#include "engine/ui/Image.h"

void ColorList::setColor(const engine::Color& color) { _colorImage->setColor(color); }
