/*
 * Draws a frameless line edit whose background, text colour and border come from a popup-menu
 * picture list for its Picstyle. The list's colours are copied into the palette when the list or
 * style is set, when the box is enabled, and at every paint. Painting fills the background, lets
 * QLineEdit draw the text, then frames the border. Focus events feed the focus mark, which a
 * read-only box draws when it reports Shown.
 */
#include "LwVclEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>

TLwVclEdit::TLwVclEdit(QWidget* parent) : QLineEdit(parent) {
    // No platform frame: the outer two pixels are the border this control paints itself.
    setFrame(false);
    // The margins keep the text clear of the 2-pixel border painted over the edges.
    setTextMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TLwVclEdit::~TLwVclEdit() = default;

void TLwVclEdit::SetPicList(TLwVclPopupMenuPicList* value) {
    FPicList = value;
    ApplyListColours();
    RepaintNow(this);
}

void TLwVclEdit::SetPicstyle(int value) {
    if (value < 1 || value > kSkinCount) return;
    FPicstyle = value;
    ApplyListColours();
    RepaintNow(this);
}

void TLwVclEdit::ApplyListColours() {
    // Only while enabled: a disabled box keeps the background it last had.
    if (!isEnabled() || !FPicList) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ColorToRGB(FPicList->Color(FPicstyle)));
    const QColor text = ColorToRGB(FPicList->FontColor(FPicstyle));
    pal.setColor(QPalette::Active, QPalette::Text, text);
    pal.setColor(QPalette::Inactive, QPalette::Text, text);
    // setPalette is skipped when nothing changed, because it is called from paintEvent and a
    // palette change would schedule yet another repaint.
    if (pal != palette()) setPalette(pal);
}

void TLwVclEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) ApplyListColours();
    QLineEdit::changeEvent(event);
}

void TLwVclEdit::paintEvent(QPaintEvent* event) {
    // The list's colours are read at every paint, so a changed list shows at the next repaint.
    ApplyListColours();
    {
        QPainter painter(this);
        // The painter is scoped so it ends before QLineEdit::paintEvent opens its own painter on
        // the same widget.
        painter.fillRect(rect(), palette().color(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    if (!isEnabled()) {
        FrameWindow(this, clSilver, RGBToColor(palette().color(QPalette::Base)), true);
    } else if (FPicList) {
        FrameWindow(this, FPicList->BorderColor(FPicstyle), FPicList->Color(FPicstyle), true);
    }
    if (isReadOnly() && FFocusMark.Shown(this)) {
        QPainter painter(this);
        // The mark sits inside the border: on a 100x24 box, rect() runs from 0 to 99 by 0 to 23,
        // and the adjusted rectangle runs from 2 to 96 by 2 to 20.
        DrawFocusMark(painter, rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth - 1, -kBorderWidth - 1),
                      RGBToColor(palette().color(QPalette::Text)));
    }
}

void TLwVclEdit::focusInEvent(QFocusEvent* event) {
    FFocusMark.FocusIn(event->reason());
    QLineEdit::focusInEvent(event);
}

void TLwVclEdit::focusOutEvent(QFocusEvent* event) {
    FFocusMark.FocusOut(event->reason());
    QLineEdit::focusOutEvent(event);
}
