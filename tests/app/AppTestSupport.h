// Shared by the window tests: a window built as the program builds it, with the support library's
// settings in a temporary file and its boxes answered through the box hook.
#pragma once

#include "FileDialogs.h"
#include "JobChannel.h"
#include "Main.h"
#include "Oxmire.h"
#include "frmRes.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The resource form lives as long as the test program, as it lives as long as the window program.
inline TfrmResource& Resources() {
    static TfrmResource* resources = new TfrmResource;
    return *resources;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        OxmireSetSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
        TOxmireBoxHook::Reset();
        TDialogHook::Reset();
        quorzel::ResetChannel();
        quorzel::Channel().SplitJob = quorzel::Channel().MergeJob = 0;
        window = std::make_unique<TfrmMain>();
        window->AttachResources(&Resources());
        window->SetProgramFolder(dir.path() + QLatin1Char('/'));
        window->StartSupportLibrary();
        window->RestoreSkin(SkinIndex());
        window->RegisterForms(&Resources());
    }
    void TearDown() override {
        quorzel::ResetChannel();
        quorzel::Channel().SplitJob = quorzel::Channel().MergeJob = 0;
        // Closing would ask; the window goes without a question.
        window->SessionEnding();
        window.reset();
        TOxmireBoxHook::Reset();
    }
    void Show() {
        window->show();
        ASSERT_TRUE(window->FirstShowDone());
    }
    template <typename T = QWidget>
    T* C(const char* name) const {
        T* w = window->Control<T>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;
};
