// Every control of the main window, as one table: name, class, parent, rectangle at design size,
// anchors, caption, hint, font, picture list or picture, and a few flags. The window builds itself
// from it with one factory, and the tests walk the same table.
#pragma once

#include "Anchors.h"
#include "SkinTypes.h"

#include "MainControls.h"

#include <QString>
#include <QWidget>

#include <span>

// A colour value from red, green and blue.
constexpr TColor RgbColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Control flags.
enum TControlFlag : uint32_t {
    cfHidden = 1u << 0,
    cfDisabled = 1u << 1,
    cfReadOnly = 1u << 2,
    cfWordWrap = 1u << 3,
    cfAlignRight = 1u << 4,
    cfAlignCenter = 1u << 5,
    cfHandCursor = 1u << 6,
    cfBold = 1u << 7,
    cfStretch = 1u << 8,  // pictures stretched to the control's width (and height for a picture)
    cfChecked = 1u << 9,
};

struct TControlRow {
    const char* name;
    const char* cls;     // the class the factory makes
    const char* parent;  // nullptr: the window itself
    int x, y, w, h;      // at design size; a label of width 0 takes its text's size
    uint8_t anchors;
    const char* caption;  // caption or text
    const char* hint;
    int font;          // pixel height of Tahoma; 0: 11 pixels, or the class's own font
    TColor color;      // text colour (-1: the class's own)
    const char* list;  // picture list of the resource form, or the picture of a TImage
    uint32_t flags;
    const char* access;  // what a screen reader calls it, where caption and hint do not say
    TControlSlot slot;   // its member in TMainControls
};

// The controls in creation order (parents before their children; later rows lie on top), which is
// also the reading order that Tab follows.
std::span<const TControlRow> MainControlTable();
// A published property of a control beyond the table's columns.
struct TPropertyRow {
    const char* control;
    const char* property;
    int value;
};
// Those properties, set once every control is made.
std::span<const TPropertyRow> MainPropertyTable();

// The row of a control; nullptr for a name not in the table.
const TControlRow* FindControlRow(const QString& name);

// Design sizes of the window and of every parent that anchors children.
inline constexpr QSize kDesignClientSize{700, 524};
QSize DesignSizeOf(const char* parent);

// Makes an empty control of a class of the table (nullptr for a class it does not know).
QWidget* CreateControl(const QString& cls, QWidget* parent);
