/*
 * Each dialog first records what was asked for (kind and detail) in one state shared by the whole
 * process, then takes the first queued path if there is one; the real QFileDialog is shown only
 * while the queue is empty. Reset replaces the whole state, clearing both the queue and the
 * record.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace {

struct THookState {
    QList<QString> paths;
    QList<TShownDialog> shown;
};

// A function-local static: built on first use and shared by every call.
THookState& Hook() {
    static THookState state;
    return state;
}

// The queued answer when there is one.
bool Answered(const QString& kind, const QString& detail, QString& path) {
    // The request is recorded before the queue is checked, so Shown also lists dialogs that were
    // really displayed. A queued empty path is returned as is, which callers read as a cancel.
    Hook().shown.append({kind, detail});
    if (Hook().paths.isEmpty()) return false;
    path = Hook().paths.takeFirst();
    return true;
}

}  // namespace

QString ChooseOpenFile(QWidget* owner, const QString& filter) {
    QString path;
    if (Answered(QStringLiteral("open"), filter, path)) return path;
    // Links are taken as they are, not followed.
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filter, nullptr, QFileDialog::DontResolveSymlinks);
}

QString ChooseSaveFile(QWidget* owner, const QString& presetPath) {
    QString path;
    if (Answered(QStringLiteral("save"), presetPath, path)) return path;
    // The page asks again itself when the name is taken.
    return QFileDialog::getSaveFileName(owner, QString(), presetPath, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString ChooseFolder(QWidget* owner, const QString& title) {
    QString path;
    if (Answered(QStringLiteral("folder"), title, path)) return path;
    // The folder dialog uses the default options, unlike the file dialogs.
    return QFileDialog::getExistingDirectory(owner, title);
}

void TDialogHook::PushPath(const QString& path) { Hook().paths.append(path); }
int TDialogHook::PendingPaths() { return int(Hook().paths.size()); }
QList<TShownDialog> TDialogHook::Shown() { return Hook().shown; }
void TDialogHook::Reset() { Hook() = THookState(); }
