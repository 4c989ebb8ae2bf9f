// Tahoma is the font every caption and text position of the skin is laid out for. Windows has it;
// elsewhere the build embeds the metric-compatible Tahoma of the Wine fonts, and without it Qt
// silently substitutes another family and every caption lands somewhere else.
#pragma once

#include "SkinTypes.h"

class QPainter;

// Makes "Tahoma" available to the application (once; later calls only answer). Returns whether the
// family is there. Needs a QGuiApplication.
bool RegisterTahoma();

// Tahoma of a height as the form descriptions give it: a negative height is the character height
// (the pixel size, -11 is the 8-point font), a positive one the cell height (ascent + descent,
// internal leading included), so 11 is a smaller font than -11. 0 is the default -11. Registers
// the family first.
QFont TahomaFont(int height, bool bold = false);
// The cell height (ascent + descent, internal leading included) of font at its pixel size.
int CellHeight(const QFont& font);
// The cell's ascent: from the top of the text cell down to the baseline.
int CellAscent(const QFont& font);
// Draws text in the painter's font with the top of its text cell at top (text is placed by its cell,
// not by its baseline).
void DrawCellText(QPainter& painter, int x, int top, const QString& text);
TFont TahomaTFont(int height, bool bold, TColor color);
