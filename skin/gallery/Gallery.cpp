// Renders every picture control in every skin and state onto one contact sheet per skin, so the
// artwork can be looked at without starting the window. Usage: gallery [output folder]
// (default: the build's gallery folder). Exits with 1 when a picture file fits no list. Controls are put into each
// state by the same mouse events the window would deliver; lists that hold no pictures for a skin are shown in blue, as
// the window keeps such controls.
#include "DxUpdown.h"
#include "LwVclButton.h"
#include "LwVclComboBox.h"
#include "LwVclEdit.h"
#include "LwVclListView.h"
#include "LwVclScrollBar.h"
#include "SkinResourceTable.h"
#include "Tahoma.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The colour behind every control. Host paints it, and ComboRow's composed cell fills with it, so
// all cells match.
const QColor kCellBackground(246, 246, 246);
const QColor kLabelColour(60, 60, 60);
// The margin in pixels: controls sit kPad from the host's corner, Shot adds kPad past their far
// edges, and Sheet spaces cells and rows by it.
constexpr int kPad = 8;

// One grabbed control, with the caption Sheet writes under it.
struct Cell {
    QString label;
    QImage image;
};

// One labelled line of the sheet; Sheet makes it as tall as its tallest cell plus a caption line.
struct Row {
    QString label;
    std::vector<Cell> cells;
};

// A host that paints the cell background behind the control, as a page of the window would.
class Host : public QWidget {
public:
    // Filling the background matters because picture buttons draw with alpha over their parent;
    // without it the grab would show no background where they are transparent.
    Host() {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kCellBackground);
        setPalette(pal);
    }
    // Sizes the host to enclose its direct children plus kPad on the right and bottom, at least
    // 24x24, then grabs it. For example, a child at (8,8) of size 120x30 has right 127 and bottom
    // 37, which gives a host of 136x46.
    QImage Shot() {
        QSize size;
        for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            size = size.expandedTo(QSize(child->geometry().right() + 1 + kPad, child->geometry().bottom() + 1 + kPad));
        }
        resize(size.expandedTo(QSize(24, 24)));
        return grab().toImage();
    }
};

// Sends an enter event at the centre, so the control takes its pointer-over state at once, without
// a real pointer.
void Hover(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent enter(p, w->mapToGlobal(p), w->mapToGlobal(p));
    QCoreApplication::sendEvent(w, &enter);
}

// Sends only a left press at the centre; no release follows, so the control is still pressed when
// the shot is taken.
void Press(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Searches the owner's descendants by object name and type; callers get null when no such list
// exists and must cope with that.
template <typename T>
T* List(QObject& owner, const char* name) {
    return owner.findChild<T*>(QString::fromLatin1(name));
}

// The skin colour a list can show, else blue.
TButtonColor ColourFor(const TXImageButtonPicList* list, TButtonColor skin) {
    // A missing list falls back to blue, and so does a list without a normal picture for the skin.
    return list && !list->Picture(skin, psNormal).isNull() ? skin : fBlue;
}

// How the window uses one picture button list, as kButtons lists them.
struct ButtonUse {
    const char* list;
    int width;  // 0: the artwork's width
    const char* caption;
    TTextAlign align;
    int captionLeft, captionTop;
    TColor captionColour;  // -1: the skin's default
};

// The window's use of each button list (tabs and action buttons stretch and carry a caption).
const ButtonUse kButtons[] = {
    {"imgListTab", 154, "Split", taCenter, 0, 2, clWhite},
    {"XImageButtonPicList5", 120, "Split", taCenter, 3, -1, -1},
    {"imgListOK", 0, "OK", taCenter, 0, 0, -1},
    {"imgListLanguage", 0, "", taCustom, 0, 0, -1},
    {"imgListClose", 0, "", taCustom, 0, 0, -1},
    {"imgListMax", 0, "", taCustom, 0, 0, -1},
    {"imgListRestore", 0, "", taCustom, 0, 0, -1},
    {"imgListMin", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList1", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList6", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList7", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList3", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList4", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList8", 0, "", taCustom, 0, 0, -1},
    {"XImageButtonPicList9", 0, "", taCustom, 0, 0, -1},
};

// Builds the four state cells of one list. Each state gets a fresh host and button, so nothing
// left over from one state can show in the next.
Row ButtonRow(QObject& lists, const ButtonUse& use, TButtonColor skin) {
    auto* list = List<TXImageButtonPicList>(lists, use.list);
    const TButtonColor colour = ColourFor(list, skin);
    // The label names the colour actually shown, which is blue when ColourFor falls back.
    Row row{QStringLiteral("%1 (%2)").arg(QString::fromLatin1(use.list), SkinName(colour)), {}};
    // The pressed state sends the enter event before the press, in the order a real pointer
    // delivers them.
    const std::pair<const char*, std::function<void(TXImageButtonColor*)>> states[] = {
        {"normal", [](TXImageButtonColor*) {}},
        {"hover", [](TXImageButtonColor* b) { Hover(b); }},
        {"pressed", [](TXImageButtonColor* b) { Hover(b), Press(b); }},
        {"disabled", [](TXImageButtonColor* b) { b->setEnabled(false); }},
    };
    for (const auto& [name, apply] : states) {
        Host host;
        auto* button = new TXImageButtonColor(&host);
        // With animation off, the grab shows the state itself rather than the first frame of a
        // cross-fade.
        button->SetEnableAnimation(false);
        // A colour button keeps the size it has; give it the artwork's, or the window's width.
        const QSize artwork = list ? list->Picture(colour, psNormal).size() : QSize();
        button->setGeometry(kPad, kPad, use.width > 0 ? use.width : artwork.width(), artwork.height());
        // Stretching is on only when kButtons forces a width, so the artwork is widened to that
        // width.
        button->SetNeedStretch(use.width > 0);
        button->SetCaptionAlign(use.align);
        button->SetCaptionLeft(use.captionLeft);
        button->SetCaptionTop(use.captionTop);
        // The font is set before the list. SetButtonColor then moves a caption still in the
        // constructor's blue default to the skin's default colour, while a caption colour given
        // here normally differs from that default and stays.
        if (use.captionColour != -1) {
            TFont font = button->Font();
            font.color = use.captionColour;
            button->SetFont(font);
        }
        button->SetCaption(QString::fromLatin1(use.caption));
        // SetPicImageList applies blue in full, and the next call switches to the real colour;
        // each pass puts the button back to the geometry given above.
        button->SetPicImageList(list);
        button->SetButtonColor(colour);
        host.show();
        apply(button);
        // The shot follows the state directly. The host goes out of scope after this iteration and
        // deletes the button it parents.
        row.cells.push_back({QString::fromLatin1(name), host.Shot()});
    }
    return row;
}

// A radio-style check box in both statuses and three states. Its list is the same in every skin,
// so this row looks alike on every sheet.
Row CheckBoxRow(QObject& lists) {
    auto* list = List<TXCheckBoxPicList>(lists, "XCheckBoxPicList1");
    Row row{QStringLiteral("XCheckBoxPicList1 (radio)"), {}};
    for (const TXCheckBoxStatus status : {csChecked, csUnChecked}) {
        for (const char* state : {"normal", "hover", "disabled"}) {
            Host host;
            auto* box = new TXCheckBox(&host);
            box->move(kPad, kPad);
            // Keeps the control's own width and sets only its height.
            box->resize(box->width(), 14);
            box->SetRadioButton(true);
            box->SetCaption(QStringLiteral("Specify number of blocks:"));
            box->SetPicImageList(list);
            box->SetStatus(status);
            host.show();
            if (QLatin1String(state) == QLatin1String("hover")) Hover(box);
            if (QLatin1String(state) == QLatin1String("disabled")) box->setEnabled(false);
            row.cells.push_back(
                {QStringLiteral("%1 %2").arg(status == csChecked ? "checked" : "unchecked", state), host.Shot()});
        }
    }
    return row;
}

Row ProgressRow(QObject& lists, TButtonColor skin) {
    Row row{QStringLiteral("XProcessBarPicList1 (%1)").arg(SkinName(skin)), {}};
    for (const int position : {0, 7, 50, 100}) {
        Host host;
        auto* bar = new TXProcessBar(&host);
        bar->setGeometry(kPad, kPad, 260, 16);
        // The colour is set before the list: without a list SetSkinColor only stores it, and
        // SetPicImageList then applies it and redraws.
        bar->SetSkinColor(skin);
        bar->SetPicImageList(List<TXProcessBarPicList>(lists, "XProcessBarPicList1"));
        // Max stays at its default of 100, so each position is also the percentage shown; 7 shows
        // a narrow fill.
        bar->SetPosition(position);
        host.show();
        row.cells.push_back({QStringLiteral("%1%").arg(position), host.Shot()});
    }
    return row;
}

// Two edit box cells, enabled and disabled, followed by four cells of the drop button that shares
// the edit's style number.
Row EditRow(QObject& lists, TButtonColor skin) {
    const int style = ButtonColorToPicstyle(skin);
    Row row{QStringLiteral("edit box, drop button (style %1)").arg(style), {}};
    for (const bool enabled : {true, false}) {
        Host host;
        auto* edit = new TLwVclEdit(&host);
        edit->setFont(TahomaFont(-11));
        edit->setGeometry(kPad, kPad, 160, 19);
        edit->setText(QStringLiteral("D:\\Video\\holiday.avi"));
        edit->SetPicList(List<TLwVclPopupMenuPicList>(lists, "LwVclPopupMenuPicList1"));
        edit->SetPicstyle(style);
        edit->setEnabled(enabled);
        host.show();
        row.cells.push_back({enabled ? QStringLiteral("edit") : QStringLiteral("edit disabled"), host.Shot()});
    }
    auto* dropList = List<TXImageButtonPicList>(lists, "XImageButtonPicList2");
    const TButtonColor dropColour = ColourFor(dropList, skin);
    // Each drop state pairs a label with the value the button is given through SetnMousestatue; -1
    // marks the disabled cell, which is shown by disabling the button instead.
    const std::pair<const char*, int> drops[] = {
        {"drop", 0}, {"drop hover", 2}, {"drop pressed", 1}, {"drop disabled", -1}};
    for (const auto& [name, statue] : drops) {
        Host host;
        auto* drop = new TLwVclButton(&host);
        drop->setGeometry(kPad, kPad, 17, 17);
        drop->SetXPicList(dropList);
        drop->SetButtonColor(dropColour);
        drop->SetPicstyle(style);
        if (statue >= 0)
            drop->SetnMousestatue(statue);
        else
            drop->setEnabled(false);
        host.show();
        row.cells.push_back({QStringLiteral("%1 (%2)").arg(name, SkinName(dropColour)), host.Shot()});
    }
    return row;
}

// An edit box with a spin control that carries two colour buttons, shown at rest, hovered, pressed
// and disabled.
Row SpinRow(QObject& lists, TButtonColor skin) {
    Row row{QStringLiteral("spin control"), {}};
    const char* states[] = {"rest", "up hover", "down pressed", "disabled"};
    for (int i = 0; i < 4; ++i) {
        Host host;
        auto* edit = new TLwVclEdit(&host);
        edit->setFont(TahomaFont(-11));
        edit->setGeometry(kPad, kPad, 60, 19);
        edit->SetPicList(List<TLwVclPopupMenuPicList>(lists, "LwVclPopupMenuPicList1"));
        edit->SetPicstyle(ButtonColorToPicstyle(skin));
        auto* spin = new TMyUpdown(&host);
        spin->resize(22, 21);
        spin->SetMin(2);
        spin->SetMax(999);
        // Both buttons are made without a parent and are handed to the spin control below.
        auto* up = new TXImageButtonColor;
        auto* down = new TXImageButtonColor;
        for (auto [button, name] : {std::pair{up, "XImageButtonPicList9"}, std::pair{down, "XImageButtonPicList8"}}) {
            auto* list = List<TXImageButtonPicList>(lists, name);
            // The size is set before the list because SetButtonColor puts the button back to the
            // size it had; with stretching off, 15x9 stays its final size.
            button->resize(15, 9);
            button->SetEnableAnimation(false);
            button->SetPicImageList(list);
            button->SetButtonColor(ColourFor(list, skin));
        }
        spin->SetUpButton(up);
        spin->SetDownButton(down);
        spin->SetAssociate(edit);
        edit->setText(QStringLiteral("15"));
        host.show();
        if (i == 1) Hover(up);
        // The comma operator runs the hover and then the press, the order a real pointer gives.
        if (i == 2) Hover(down), Press(down);
        // The edit and both buttons are disabled one by one, so the cell shows each of them
        // disabled.
        if (i == 3) {
            edit->setEnabled(false);
            up->setEnabled(false);
            down->setEnabled(false);
        }
        row.cells.push_back({QString::fromLatin1(states[i]), host.Shot()});
    }
    return row;
}

// The held buttons go into the event's button state; the button that changed is NoButton, as for
// any move.
void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// Like Press, but at a given point, so a chosen part of a scroll bar or header is hit.
void PressAt(QWidget* w, QPoint p) {
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Both directions of the list view's bars in every part state, with a long and a short thumb and a
// bar too short for its track.
Row ScrollBarRow(QObject& lists, TButtonColor skin, Qt::Orientation orientation) {
    const int style = ButtonColorToPicstyle(skin);
    const bool vertical = orientation == Qt::Vertical;
    Row row{QStringLiteral("LwVclScrollbarPicList2 %1 (style %2)").arg(vertical ? "vertical" : "horizontal").arg(style),
            {}};
    // Turns a distance along the bar into a point 8 pixels across it, inside the 17-pixel
    // thickness that the bars get below.
    const auto along = [vertical](int a) { return vertical ? QPoint(8, a) : QPoint(a, 8); };
    struct State {
        const char* name;
        int length;
        unsigned page;
        std::function<void(TLwVclScrollBar*)> apply;
    };
    // The points 5 and 114 lie near the two ends of a 120-pixel bar. Page 85 and page 1 give the
    // long and the short thumb, and the 30-pixel bar is too short for its track.
    const State states[] = {
        {"normal", 120, 20, [](TLwVclScrollBar*) {}},
        {"arrow hover", 120, 20, [&](TLwVclScrollBar* b) { Move(b, along(5)); }},
        {"thumb hover", 120, 20, [&](TLwVclScrollBar* b) { Move(b, b->GetPartRect(SB_THUMBTRACK).center()); }},
        {"arrow pressed", 120, 20, [&](TLwVclScrollBar* b) { PressAt(b, along(114)); }},
        {"thumb dragged", 120, 20,
         [&](TLwVclScrollBar* b) {
             const QPoint c = b->GetPartRect(SB_THUMBTRACK).center();
             PressAt(b, c);
             // c + along(20) - along(0) is c moved 20 pixels along the bar and 0 across it,
             // because both terms add the same 8 across; the left button is held, so the move is a
             // drag.
             Move(b, c + along(20) - along(0), Qt::LeftButton);
         }},
        {"disabled", 120, 20, [](TLwVclScrollBar* b) { b->setEnabled(false); }},
        {"long thumb", 120, 85, [](TLwVclScrollBar*) {}},
        {"short thumb", 120, 1, [](TLwVclScrollBar*) {}},
        {"T = 0", 30, 20, [](TLwVclScrollBar*) {}},
    };
    for (const State& state : states) {
        Host host;
        auto* bar = new TLwVclScrollBar(orientation, &host);
        // The thickness is always 17, and state.length sets the length in either direction.
        bar->setGeometry(kPad, kPad, vertical ? 17 : state.length, vertical ? state.length : 17);
        bar->SetPicList(List<TLwVclScrollbarPicList>(lists, "LwVclScrollbarPicList2"));
        bar->SetPicstyle(style);
        // Every state uses the same arguments here except the page; only the page and the length
        // tell the states apart.
        bar->SetScrollInfo(0, 99, state.page, 30);
        host.show();
        // The state is applied after the host is shown, so that the events reach a visible bar.
        state.apply(bar);
        row.cells.push_back({QString::fromLatin1(state.name), host.Shot()});
    }
    return row;
}

// The unit selector as the split page has it: closed, focused, open with its skinned list, disabled.
Row ComboRow(QObject& lists, TButtonColor skin) {
    // One combo box per state, each with its own drop button and hidden skinned scroll bar, all
    // built from the same lists.
    Row row{QStringLiteral("combo box (LwVclScrollbarPicList3, style 1)"), {}};
    auto* dropList = List<TXImageButtonPicList>(lists, "XImageButtonPicList2");
    const TButtonColor dropColour = ColourFor(dropList, skin);
    for (const char* state : {"closed", "focused", "open", "disabled"}) {
        Host host;
        auto* combo = new TLwVclComboBox(&host);
        combo->setFont(TahomaFont(-9));
        combo->setGeometry(kPad, kPad, 90, 19);
        const bool open = QLatin1String(state) == QLatin1String("open");
        QStringList items{QStringLiteral("MB"), QStringLiteral("KB"), QStringLiteral("byte(s)")};
        // Open, the list holds more than fits, so its skinned bar shows.
        if (open)
            items << QStringLiteral("GB") << QStringLiteral("TB") << QStringLiteral("sectors")
                  << QStringLiteral("pieces") << QStringLiteral("blocks") << QStringLiteral("clusters")
                  << QStringLiteral("pages");
        combo->SetItems(items);
        combo->SetPicList(List<TLwVclScrollbarPicList>(lists, "LwVclScrollbarPicList3"));
        // The drop button uses the same picture list and colour fallback as the edit row.
        auto* drop = new TLwVclButton(&host);
        drop->SetXPicList(dropList);
        drop->SetButtonColor(dropColour);
        combo->SetMyButton(drop);
        auto* bar = new TLwVclScrollBar(Qt::Vertical, &host);
        bar->hide();
        bar->SetPicList(List<TLwVclScrollbarPicList>(lists, "LwVclScrollbarPicList3"));
        combo->SetMyScrollbar(bar);
        host.show();
        // The focus is set after show, because a hidden widget cannot take the focus.
        if (QLatin1String(state) == QLatin1String("focused")) combo->setFocus();
        if (QLatin1String(state) == QLatin1String("disabled")) combo->setEnabled(false);
        // The closed states need only the host's grab; only the open state needs the composed cell
        // below.
        if (!open) {
            row.cells.push_back({QString::fromLatin1(state), host.Shot()});
            continue;
        }
        combo->showPopup();
        // Lets the popup be laid out and placed before its position and picture are read.
        QCoreApplication::processEvents();
        // The list is drawn inside its container window, which QComboBox makes the view's parent,
        // so that container is what gets grabbed.
        QWidget* popup = combo->view()->parentWidget();
        const QImage closed = host.Shot();
        const QImage list = popup->grab().toImage();
        // The list drops below the box: the box's shot with the list's drawn under it.
        const QPoint at = QPoint(kPad, kPad) + (popup->mapToGlobal(QPoint(0, 0)) - combo->mapToGlobal(QPoint(0, 0)));
        // The cell is large enough for both pictures plus kPad past the list; for example, a list
        // of 90x120 at (8,27) gives a cell at least 106 wide and 155 tall.
        QImage cell(std::max(closed.width(), at.x() + list.width() + kPad),
                    std::max(closed.height(), at.y() + list.height() + kPad), QImage::Format_RGB32);
        cell.fill(kCellBackground);
        QPainter painter(&cell);
        painter.drawImage(0, 0, closed);
        painter.drawImage(at, list);
        painter.end();
        // The popup is closed before the host and combo box are destroyed at the end of the
        // iteration.
        combo->hidePopup();
        row.cells.push_back({QStringLiteral("open, skinned list bar"), cell});
    }
    return row;
}

// The piece list of the merge page: sixteen rows painted by a sample owner, both skinned bars with
// the corner box, one header item hot or pressed.
Row ListRow(QObject& lists, TButtonColor skin) {
    const int style = ButtonColorToPicstyle(skin);
    Row row{QStringLiteral("list view (LwVclScrollbarPicList2, style %1)").arg(style), {}};
    auto* pics = List<TLwVclScrollbarPicList>(lists, "LwVclScrollbarPicList2");
    for (const char* state : {"column 1 hot", "column 0 pressed", "disabled"}) {
        Host host;
        auto* list = new TLwVclListView(&host);
        list->setFont(TahomaFont(-12));
        list->setGeometry(kPad, kPad, 300, 190);
        // The model is parented to the list, so it goes with the list when the host is destroyed.
        auto* rows = new QStandardItemModel(0, 2, list);
        rows->setHorizontalHeaderLabels({QStringLiteral("File name"), QStringLiteral("File size")});
        for (int i = 0; i < 16; ++i) {
            rows->appendRow({new QStandardItem(QStringLiteral("D:\\Video\\holiday.avi.QuorzelSp%1").arg(i)),
                             new QStandardItem(i < 15 ? QStringLiteral("4.00 MB") : QStringLiteral("1.27 MB"))});
        }
        list->setModel(rows);
        list->setColumnWidth(0, 230);
        list->setColumnWidth(1, 100);
        list->SetPicList(pics);
        list->SetPicstyle(style);
        // Makes row 2 current, so the owner's drawing has a state to show for it.
        list->setCurrentIndex(rows->index(2, 0));
        // A sample owner: the window paints its rows itself.
        const QColor stripe = ColorToRGB(pics->BorderColor(style)).lighter(170);
        list->SetOnCustomDrawSubItem([stripe](TLwVclListView*, QPainter& painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index, bool& defaultDraw) {
            // Tells the view that this owner painted the cell itself.
            defaultDraw = false;
            const bool selected = option.state & QStyle::State_Selected;
            // A selected cell gets the stripe; every other cell gets white.
            painter.fillRect(option.rect, selected ? stripe : QColor(Qt::white));
            painter.setFont(option.font);
            painter.setPen(Qt::black);
            // The size column is right-aligned and the name column left-aligned, each 4 pixels in
            // from its edges.
            const Qt::Alignment align = index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(option.rect.adjusted(4, 0, -4, 0), align | Qt::AlignVCenter, index.data().toString());
        });
        auto* vbar = new TLwVclScrollBar(Qt::Vertical, &host);
        auto* hbar = new TLwVclScrollBar(Qt::Horizontal, &host);
        for (TLwVclScrollBar* bar : {vbar, hbar}) {
            bar->hide();
            bar->SetPicList(pics);
            bar->SetPicstyle(style);
        }
        hbar->SetPartner(vbar);
        hbar->AttachTo(list, list);
        host.show();
        // Lets queued layout and show work run, so the header and the attached bars have their
        // sizes before they are used.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QWidget* header = list->header()->viewport();
        // Half the header's height is the vertical middle of the header.
        const int h = header->height() / 2;
        // Column 0 is 230 wide, so x 260 lies in column 1 and x 60 lies in column 0 (there is no
        // horizontal scroll at this point).
        if (QLatin1String(state) == QLatin1String("column 1 hot")) Move(header, QPoint(260, h));
        if (QLatin1String(state) == QLatin1String("column 0 pressed")) PressAt(header, QPoint(60, h));
        if (QLatin1String(state) == QLatin1String("disabled")) list->setEnabled(false);
        row.cells.push_back({QString::fromLatin1(state), host.Shot()});
    }
    return row;
}

// Lays out a 40-pixel title band, then each row with its label in a 230-pixel column and its cells
// to the right. A first pass measures the image, and a second pass draws with the same
// measurements.
QImage Sheet(const QString& title, const std::vector<Row>& rows) {
    const QFont labelFont = TahomaFont(-11);
    const QFont titleFont = TahomaFont(-16, true);
    const QFontMetrics metrics(labelFont);
    constexpr int labelWidth = 230;
    const int captionHeight = metrics.height() + 2;
    int width = 0;
    int height = 40;
    for (const Row& row : rows) {
        int w = labelWidth;
        int h = 0;
        for (const Cell& cell : row.cells) {
            // A cell is as wide as its image or its caption, whichever is wider, plus kPad, so
            // long captions do not run into the next cell.
            w += std::max(cell.image.width(), metrics.horizontalAdvance(cell.label)) + kPad;
            h = std::max(h, cell.image.height() + captionHeight);
        }
        width = std::max(width, w);
        height += h + kPad;
    }
    // kPad added on the right and bottom leaves a margin past the widest row and below the last
    // row.
    QImage sheet(width + kPad, height + kPad, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(titleFont);
    painter.setPen(kLabelColour);
    painter.drawText(QRect(kPad, 0, width, 40), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.setFont(labelFont);
    int y = 40;
    for (const Row& row : rows) {
        int h = 0;
        // The same height as in the measuring pass, so each row lands where the sheet's size
        // allowed for it.
        for (const Cell& cell : row.cells) h = std::max(h, cell.image.height() + captionHeight);
        painter.drawText(QRect(kPad, y, labelWidth - kPad, h), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                         row.label);
        int x = labelWidth;
        for (const Cell& cell : row.cells) {
            painter.drawImage(x, y, cell.image);
            // The caption's baseline is one pixel plus the ascent below the image, so the text
            // starts just under it.
            painter.drawText(x, y + cell.image.height() + metrics.ascent() + 1, cell.label);
            x += std::max(cell.image.width(), metrics.horizontalAdvance(cell.label)) + kPad;
        }
        y += h + kPad;
        // A light separator line drawn halfway into the kPad gap under the row.
        painter.fillRect(QRect(kPad, y - kPad / 2, width - kPad, 1), QColor(225, 225, 225));
    }
    return sheet;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The gallery never shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // A missing caption font only warns; the sheets are still drawn with whatever font Qt falls
    // back to.
    if (!RegisterTahoma()) err << "gallery: Tahoma is not available; captions use another font\n";

    // Without an argument the folder comes from a macro set by the build.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORZEL_GALLERY_DIR);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        err << "gallery: cannot create " << folder << '\n';
        return 1;
    }

    // Every list is a child of this stack object, and the rows find them by name through List.
    QObject lists;
    // Artwork that fits no list is a broken build: the sheets are still drawn to look at, but the
    // program fails so that the build target and the test notice.
    const QStringList unmatched = CreateSkinLists(&lists);
    // Each unmatched picture file is reported here, and it decides the exit code at the end.
    for (const QString& name : unmatched) err << "gallery: no picture property for " << name << '\n';

    // One sheet per skin colour from fBlue through fRed, each with the same rows in the same
    // order.
    for (int c = fBlue; c <= fRed; ++c) {
        const auto skin = TButtonColor(c);
        std::vector<Row> rows;
        for (const ButtonUse& use : kButtons) rows.push_back(ButtonRow(lists, use, skin));
        rows.push_back(CheckBoxRow(lists));
        rows.push_back(ProgressRow(lists, skin));
        rows.push_back(SpinRow(lists, skin));
        rows.push_back(EditRow(lists, skin));
        rows.push_back(ScrollBarRow(lists, skin, Qt::Vertical));
        rows.push_back(ScrollBarRow(lists, skin, Qt::Horizontal));
        rows.push_back(ComboRow(lists, skin));
        rows.push_back(ListRow(lists, skin));
        const QString path = QDir(folder).filePath(SkinName(skin) + QStringLiteral(".png"));
        // A failed save ends the run at once with 1; sheets already saved stay in the folder.
        if (!Sheet(QStringLiteral("Quorzel File Splitter skin: %1").arg(SkinName(skin)), rows).save(path)) {
            err << "gallery: cannot write " << path << '\n';
            return 1;
        }
        // Prints each path written, one per line, on standard output.
        QTextStream(stdout) << path << '\n';
    }
    // The exit code is 1 when any picture file matched no list, even though every sheet was
    // written.
    return unmatched.isEmpty() ? 0 : 1;
}
