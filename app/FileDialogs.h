// The file and folder dialogs of the pages, in one place. Tests answer them through TDialogHook
// (the next path, or an empty one for a cancelled dialog) instead of showing them.
#pragma once

#include <QList>
#include <QString>

class QWidget;

// An existing file; empty when cancelled. filter in the toolkit's form ("Split File (*.QuorzelSp0)").
QString ChooseOpenFile(QWidget* owner, const QString& filter);
// A new file's name, starting from presetPath; empty when cancelled.
QString ChooseSaveFile(QWidget* owner, const QString& presetPath);
// A folder; empty when cancelled.
QString ChooseFolder(QWidget* owner, const QString& title);

// One dialog as it was asked for.
struct TShownDialog {
    QString kind;    // "open", "save" or "folder"
    QString detail;  // filter, preset path or title
};

class TDialogHook {
public:
    // While paths are queued, each dialog takes the next one instead of being shown.
    static void PushPath(const QString& path);
    static int PendingPaths();
    static QList<TShownDialog> Shown();
    static void Reset();
};
