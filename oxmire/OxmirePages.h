// The two information pages the library shows inside panels of the main window: its own page (the
// system and every mounted volume with the largest file it takes) and the page on the program's
// tools (the window, the quorzel command line, joining pieces without either).
#pragma once

#include "Oxmire.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// What both pages share: a band in the skin colour with a title, a body of text, and the rule that
// the page fills its panel (less its offset) whenever the panel changes size.
class TOxmirePageBase : public QWidget {
    Q_OBJECT

public:
    TOxmirePageBase(QWidget* panel, const QString& title, const QString& subtitle);
    // Places the page in its panel at x, y with that size; later resizes of the panel keep the offset.
    void Place(int x, int y, int width, int height);
    // Fits the page to its panel again.
    void FitToPanel();
    // Recolours for skin index 1 to 5 and redraws the text.
    void ApplySkin(int skinIndex);
    // Fills the body again from the current state of the system.
    void Refresh();
    QTextBrowser* Body() const { return FBody; }

protected:
    virtual QString BodyHtml() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Buttons of the band, right to left.
    QPushButton* AddBandButton(const QString& caption, const QString& accessibleName);
    int FSkinIndex = 1;

private:
    void LayOut();
    QPoint FOffset;
    QLabel* FTitle;
    QLabel* FSubtitle;
    QTextBrowser* FBody;
    QList<QPushButton*> FButtons;
};

// The library's own page.
class TOxmirePage : public TOxmirePageBase {
    Q_OBJECT
public:
    explicit TOxmirePage(QWidget* panel);

protected:
    QString BodyHtml() const override;
};

// The page on the program's tools.
class TOurProductsPage : public TOxmirePageBase {
    Q_OBJECT
public:
    explicit TOurProductsPage(QWidget* panel);

protected:
    QString BodyHtml() const override;
};

// The command line's synopses in a <pre> and its exit statuses in a <p>, HTML-escaped, from the
// program's own usage table: the products page and the help page show them alike.
QString CommandLineUsageHtml();

// The product name and version handed over at start-up.
QString OxmireProductName();
QString OxmireProductVersion();
// The main window handed over at start-up or by g_OxmireDLL_FormStyle (nullptr before).
QWidget* OxmireMainForm();
