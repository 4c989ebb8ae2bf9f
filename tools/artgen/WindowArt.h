#pragma once

#include "Palette.h"
#include "PictureTable.h"

#include <QImage>

namespace artgen {

// Draws one of the window's own pictures (page emblems and decorations, shading of the white page
// area, grips, skin selector buttons, the plan box's corners and strip, the file icon).
QImage drawWindowArt(const Picture& pic, const SkinLook& skin);

}  // namespace artgen
