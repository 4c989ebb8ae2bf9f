#pragma once

#include "PictureTable.h"

#include <QImage>
#include <QString>

namespace artgen {

// Draws one picture at its size, already in the pixel format it is stored in.
QImage draw(const Picture& pic);

// Writes a drawn picture as PNG (with or without alpha) or as a 24-bit bitmap.
// The writers add no time stamps, so the same picture gives the same bytes.
bool save(const QImage& img, Format format, const QString& file);

}  // namespace artgen
