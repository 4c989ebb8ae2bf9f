// The program's message boxes: the Windows flags map onto a Qt box with the same icon and buttons,
// and the button pressed maps back to the Windows answer. Tests queue answers instead of clicking.
#include "Oxmire.h"
#include "OxmireLook.h"
#include "OxmirePages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QMutex>

#include <deque>

namespace {

// State the test hook shares across calls: the queue of answers still to hand out and the record
// of every box asked for, both guarded by one mutex.
struct THookState {
    QMutex lock;
    std::deque<int> answers;
    QList<TOxmireShownBox> shown;
};

// A function-local static, so the state is built on first use whatever the order of static
// initialisation.
THookState& Hook() {
    static THookState state;
    return state;
}

// The button part (low four bits) and icon part (next four bits) of the flags.
constexpr int kButtonsMask = 0x0F, kIconMask = 0xF0;
// Button codes of the low nibble: 0 is OK alone, 4 is Yes and No; every other code falls to OK.
constexpr int kButtonsOK = 0, kButtonsYesNo = 4;
constexpr int kIconError = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30, kIconInformation = 0x40;

// Flags 36 (0x24) have button code 4 and count as Yes/No; 48 and 64 have code 0.
bool IsYesNo(int flags) { return (flags & kButtonsMask) == kButtonsYesNo; }

}  // namespace

void TOxmireBoxHook::PushAnswer(int answer) {
    QMutexLocker locker(&Hook().lock);
    Hook().answers.push_back(answer);
}

int TOxmireBoxHook::PendingAnswers() {
    QMutexLocker locker(&Hook().lock);
    return int(Hook().answers.size());
}

QList<TOxmireShownBox> TOxmireBoxHook::Shown() {
    QMutexLocker locker(&Hook().lock);
    return Hook().shown;
}

void TOxmireBoxHook::Reset() {
    QMutexLocker locker(&Hook().lock);
    Hook().answers.clear();
    Hook().shown.clear();
}

// The icon comes from the high nibble (48 is 0x30, warning; 36 is 0x24, question; 64 is 0x40,
// information); any other nibble shows no icon. Plain text format shows markup in the text
// literally.
QMessageBox* OxmireCreateMessageBox(QWidget* owner, const QString& text, const QString& title, int flags) {
    auto* box = new QMessageBox(owner);
    box->setWindowTitle(title);
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    switch (flags & kIconMask) {
    case kIconError:
        box->setIcon(QMessageBox::Critical);
        break;
    case kIconQuestion:
        box->setIcon(QMessageBox::Question);
        break;
    case kIconWarning:
        box->setIcon(QMessageBox::Warning);
        break;
    case kIconInformation:
        box->setIcon(QMessageBox::Information);
        break;
    default:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    if (IsYesNo(flags)) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        // Escape or closing the window with Yes/No buttons maps to No, so an unanswered question
        // never defaults to Yes.
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    // The skin is read when the box is built, so a box open during a skin change keeps its old
    // colours.
    const TOxmireLook look = OxmireLookOf(OxmireSkinIndex());
    box->setFont(OxmireFont(12));
    box->setStyleSheet(QStringLiteral("QMessageBox { background: white; border-top: 4px solid %1; }"
                                      "QLabel { color: %2; }")
                           .arg(look.accent.name(), look.text.name()) +
                       OxmireButtonStyle(look));
    box->setAccessibleName(title);
    return box;
}

int OxmireAnswerOf(const QMessageBox& box) {
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton button = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
    switch (button) {
    case QMessageBox::Yes:
        return kOxmireAnswerYes;
    case QMessageBox::No:
        return kOxmireAnswerNo;
    case QMessageBox::Ok:
        return kOxmireAnswerOK;
    default:
        // No standard button was clicked (the box was closed): a Yes/No box answers Cancel (2), an
        // OK box answers OK (1).
        return box.standardButtons().testFlag(QMessageBox::Yes) ? kOxmireAnswerCancel : kOxmireAnswerOK;
    }
}

// While answers are queued the box is never built; the next answer is returned and recorded,
// whatever it is and whatever the flags.
int g_OxmireDLL_MessageBox(QWidget* owner, const QString& text, const QString& title, int flags) {
    TOxmireShownBox shown{owner, text, title, flags, 0};
    {
        QMutexLocker locker(&Hook().lock);
        if (!Hook().answers.empty()) {
            shown.answer = Hook().answers.front();
            Hook().answers.pop_front();
            Hook().shown.push_back(shown);
            return shown.answer;
        }
    }
    // Without an owner the box goes over the remembered main window; before one is remembered it
    // is a top-level box.
    QMessageBox* box = OxmireCreateMessageBox(owner ? owner : OxmireMainForm(), text, title, flags);
    box->exec();
    shown.answer = OxmireAnswerOf(*box);
    // The answer is read from the box before it is deleted, since OxmireAnswerOf needs its clicked
    // button.
    delete box;
    QMutexLocker locker(&Hook().lock);
    Hook().shown.push_back(shown);
    return shown.answer;
}
