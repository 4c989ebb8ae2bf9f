#pragma once

#include <QString>

namespace artgen {

// Writes <dir>/<skin>.png for every skin: each picture enlarged, on a checkerboard and
// on the window colour. Needs a QGuiApplication for the labels.
bool writePreview(const QString& dir);

}  // namespace artgen
