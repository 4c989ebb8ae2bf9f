/*
 * Every call records the folder before it answers; queued answers are used first in, first out,
 * and only without one does the desktop service open the folder as a local-file URL.
 */
#include "FolderOpener.h"

#include <QDesktopServices>
#include <QList>
#include <QUrl>

namespace {

struct THookState {
    QList<bool> answers;
    QStringList asked;
};

THookState& Hook() {
    static THookState state;
    return state;
}

}  // namespace

bool OpenFolder(const QString& folder) {
    Hook().asked.append(folder);
    if (!Hook().answers.isEmpty()) return Hook().answers.takeFirst();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void TFolderOpenHook::PushAnswer(bool opened) { Hook().answers.append(opened); }
int TFolderOpenHook::PendingAnswers() { return int(Hook().answers.size()); }
QStringList TFolderOpenHook::Asked() { return Hook().asked; }
void TFolderOpenHook::Reset() { Hook() = THookState(); }
