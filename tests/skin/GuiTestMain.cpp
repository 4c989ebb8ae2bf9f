// Shared main of the GUI test programs: a QApplication on the offscreen platform (unless the caller
// chose one), Tahoma registered, then GoogleTest. Test discovery runs the programs without the
// tests' environment, so the platform default has to live here. Settings and caches go to Qt's
// test locations, so no test ever changes the user's own remembered skin.
#include "Tahoma.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    RegisterTahoma();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
