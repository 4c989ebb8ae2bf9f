// Opening a folder in the system's file manager, in one place. Tests answer through
// TFolderOpenHook (whether the opening worked) instead of launching anything.
#pragma once

#include <QStringList>

// Shows folder in the file manager; false when nothing could open it.
bool OpenFolder(const QString& folder);

class TFolderOpenHook {
public:
    // While answers are queued, each opening takes the next one instead of launching the file
    // manager: true as if it opened, false as if no file manager answered.
    static void PushAnswer(bool opened);
    static int PendingAnswers();
    // Every folder asked for, answered or opened.
    static QStringList Asked();
    static void Reset();
};
