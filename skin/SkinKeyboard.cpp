/*
 * Tracks whether a control should draw its keyboard focus mark and supplies accessible interfaces
 * for the three picture control classes. FocusIn and FocusOut take the reason of a focus change;
 * Shown needs both the keyboard flag and the control's current focus. The factory is registered
 * once with QAccessible and answers for TXImageButton, TXCheckBox and TXProcessBar, returning null
 * for anything else so the toolkit's own handling applies.
 */
#include "SkinKeyboard.h"

#include "XCheckBox.h"
#include "XImageButton.h"
#include "XProcessBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

void TFocusMark::FocusIn(Qt::FocusReason reason) {
    // Tab, backtab and shortcut set the flag. Window activation and popups leave it as it was, so
    // the mark survives switching windows or closing a menu. Every other reason, such as a mouse
    // click or a programmatic focus change, clears it.
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        FByKeyboard = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        FByKeyboard = false;
    }
}

void TFocusMark::FocusOut(Qt::FocusReason reason) {
    // Same exceptions as FocusIn: losing focus to another window or to a popup keeps the flag, so
    // the mark returns when focus comes back for one of those reasons.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) FByKeyboard = false;
}

// control is dereferenced, so it must not be null.
bool TFocusMark::Shown(const QWidget* control) const { return FByKeyboard && control->hasFocus(); }

namespace {

// Name: what the window called the control, else its caption, else its hint.
QString NameOf(const QWidget* w, const QString& caption) {
    // Example: with accessibleName "Save" and caption "OK" the name is "Save"; with both empty it
    // falls back to the tool tip.
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    return caption.isEmpty() ? w->toolTip() : caption;
}

class TImageButtonAccessible : public QAccessibleWidget {
public:
    explicit TImageButtonAccessible(TXImageButton* button) : QAccessibleWidget(button, QAccessible::PushButton) {}

    // The static_cast holds because the only constructor takes a TXImageButton and the factory
    // creates this interface only after qobject_cast succeeds.
    TXImageButton* Button() const { return static_cast<TXImageButton*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return NameOf(Button(), Button()->Caption());
        return QAccessibleWidget::text(t);
    }
    // Press comes first in the list, ahead of the base class's actions.
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        // Press calls the control's own Click; any other action goes to the base class.
        if (action == pressAction())
            Button()->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

class TCheckBoxAccessible : public QAccessibleWidget {
public:
    explicit TCheckBoxAccessible(TXCheckBox* box)
        : QAccessibleWidget(box, box->RadioButton() ? QAccessible::RadioButton : QAccessible::CheckBox) {}

    TXCheckBox* Box() const { return static_cast<TXCheckBox*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return NameOf(Box(), Box()->Caption());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // csChecked reports checked, csGrayed reports mixed, and csUnChecked reports neither,
        // while checkable is always set.
        s.checked = Box()->Status() == csChecked;
        s.checkStateMixed = Box()->Status() == csGrayed;
        return s;
    }
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction())
            Box()->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

class TProcessBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TProcessBarAccessible(TXProcessBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    TXProcessBar* Bar() const { return static_cast<TXProcessBar*>(widget()); }
    // Without this override the toolkit would never find the value interface, and currentValue and
    // the other value methods would go unqueried.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(Percent()) + QLatin1Char('%');
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return Bar()->Position(); }
    void setCurrentValue(const QVariant&) override {}  // the job moves the bar, not the user
    QVariant maximumValue() const override { return Bar()->Max(); }
    // Fixed at 0, which matches Percent measuring position against Max alone.
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    // Example: position 37 with Max 200 gives 3700 / 200 = 18, truncated. A Max of 0 or less gives
    // 0 instead of dividing. The qint64 cast keeps Position * 100 from overflowing int.
    qint64 Percent() const { return Bar()->Max() > 0 ? qint64(Bar()->Position()) * 100 / Bar()->Max() : 0; }
};

// The class name is ignored, and the first qobject_cast that succeeds wins.
QAccessibleInterface* SkinAccessibleFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<TXImageButton*>(object)) return new TImageButtonAccessible(button);
    if (auto* box = qobject_cast<TXCheckBox*>(object)) return new TCheckBoxAccessible(box);
    if (auto* bar = qobject_cast<TXProcessBar*>(object)) return new TProcessBarAccessible(bar);
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
    // A function-local static is initialised only once, even with concurrent callers, so the
    // factory is never installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(&SkinAccessibleFactory);
        return true;
    }();
    (void)installed;
}
