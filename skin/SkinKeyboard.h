// What the picture controls share for people who work with the keyboard or an assistive tool: when
// the focus mark shows (DrawFocusMark, among the shared drawing routines, draws it), and the
// accessible interfaces that let the controls announce themselves as the push buttons, radio
// buttons and progress bars they stand for.
#pragma once

#include "SkinTypes.h"

#include <Qt>

class QWidget;

// Whether a control shows its focus mark: from the moment the keyboard brings the focus to it until
// the focus moves on. A click or the program putting the focus somewhere shows none, as the window's
// first activation does not; a dialog or box that takes the focus for a while changes nothing.
class TFocusMark {
public:
    void FocusIn(Qt::FocusReason reason);
    void FocusOut(Qt::FocusReason reason);
    bool Shown(const QWidget* control) const;

private:
    bool FByKeyboard = false;
};

// Makes the skin's accessible interfaces known to the toolkit. Runs once however often it is
// called; every picture control calls it when made, so no control exists without its interface.
void InstallSkinAccessibility();
