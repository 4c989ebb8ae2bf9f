// Tahoma is the font every caption and text position of the skin is laid out for. Windows has it;
// elsewhere the build embeds the metric-compatible Tahoma of the Wine fonts, and without it Qt
// silently substitutes another family and every caption lands somewhere else.
#pragma once

#include "SkinTypes.h"

// Makes "Tahoma" available to the application (once; later calls only answer). Returns whether the
// family is there. Needs a QGuiApplication.
bool RegisterTahoma();

// Tahoma of the given pixel height, as the form descriptions give heights (-11 and 11 are the same
// 8-point font). Registers the family first.
QFont TahomaFont(int height, bool bold = false);
TFont TahomaTFont(int height, bool bold, TColor color);
