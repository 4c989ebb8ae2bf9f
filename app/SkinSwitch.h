// The five skins and how the window changes from one to another: the skin buttons in the title
// bar, the remembered skin at start-up, and everything a change recolours.
#pragma once

#include "MainControls.h"
#include "SkinTypes.h"

#include <QObject>
#include <QtGlobal>

#include <span>

class QWidget;
class TfrmResource;

// The skin index shared with the support library: 1 blue, 2 green, 3 black, 4 yellow, 5 red.
quint8& SkinIndex();

// One skin as the skin buttons apply it.
struct TSkinRow {
    const char* button;
    TXImageButton* TMainControls::*control;
    int index;  // skin index
    TButtonColor color;
    TColor panelColor;  // the split page's plan box
    TColor innerColor;  // its inner rectangle and the spin control
};
// The five skins, in the order the remembered skin is tested at start-up (1, 5, 3, 2, 4).
std::span<const TSkinRow> SkinRows();

class TSkinSwitch : public QObject {
    Q_OBJECT

public:
    TSkinSwitch(QWidget* window, const TMainControls& ui);

    // Gives the skin buttons their pictures and the plan box its blue look until a skin is applied.
    void AttachResources(TfrmResource* resources);
    // A skin button's click: applies its skin unless it is the current one.
    void SkinButtonClick(TButtonColor color);
    // Applies a remembered skin index through its button's click handler (nothing outside 1 to 5).
    void RestoreSkin(int index);
    // How many times a skin was applied (a click on the current skin applies none).
    int SkinChanges() const { return FSkinChanges; }

protected:
    // Over a skin button its pointer-over picture and its hint show at once.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySkin(const TSkinRow& skin);

    QWidget* FWindow;
    const TMainControls& FUi;
    TfrmResource* FResources = nullptr;
    int FSkinChanges = 0;
};
