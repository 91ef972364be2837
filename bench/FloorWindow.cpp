/*
 * Builds a main window from plain Qt widgets, placed by the tables of MainWindowLayout. The
 * constructor makes the parts in an order they depend on: the menus give the help menu that the
 * dock's View menu goes before, and the surface gives the frames and panels that boxes, labels and
 * lines are made in. Their Qt parents own the widgets. Once built, box() finds a single box by its
 * reference and setBoxesEnabled() switches them together.
 */
#include "bench/FloorWindow.h"

#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "editor/EncounterChances.h"
#include "editor/FieldRules.h"
#include "ui/common/MainWindowLayout.h"
#include "ui/common/Twips.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStringListModel>
#include <QTableWidget>

namespace fernwick {

namespace {

using MainWindowLayout::Frame;

// The length is passed along because a string_view need not end in a null.
QString textOf(std::string_view utf8) {
    return QString::fromUtf8(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// The splitter's handle between the route list and the viewport.
constexpr int RouteListBorder = 4;

// The order here is the order of the dock table's last headings, after the grass columns.
constexpr Section WaterSections[] = {
    Section::Surf, Section::OldRod, Section::GoodRod,
    Section::SuperRod};

// The right pane: the viewport fills it, above the scroll bar when the
// surface is wider than the pane, as the window lays them out.
class FloorView final : public QWidget {
public:
    using QWidget::QWidget;

    // Only keeps the pointers; the widgets are placed at the next resize event. All three must
    // live as long as the view is resized.
    void hold(QWidget& viewport, QWidget& surface, QScrollBar& scrollBar) {
        viewport_ = &viewport;
        surface_ = &surface;
        scrollBar_ = &scrollBar;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // A resize that comes before hold() has nothing to place yet.
        if (viewport_ == nullptr)
            return;
        // A surface exactly as wide as the pane still fits, so no bar is shown.
        if (surface_->width() <= width()) {
            scrollBar_->hide();
            viewport_->setGeometry(rect());
            return;
        }
        const int barHeight = Twips::toPixels(MainWindowLayout::HScroll.height);
        // The viewport reaches one pixel row into the bar: in a pane 400 high with a bar of 17 it
        // covers rows 0 to 383, and the bar starts at row 383.
        viewport_->setGeometry(0, 0, width(), height() - barHeight + 1);
        scrollBar_->setGeometry(0, height() - barHeight, width(), barHeight);
        scrollBar_->show();
    }

private:
    QWidget* viewport_ = nullptr;
    QWidget* surface_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
};

} // namespace

// CustomizeWindowHint turns off the default title bar hints, so only the title and the close
// button are asked for, without minimise or maximise.
FloorWindow::FloorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    // Set before the labels are made: children without a font of their own take the window's, and
    // createLabels measures captions with it.
    setFont(MainWindowLayout::toFont(MainWindowLayout::WindowFont));
    auto* client = new QWidget(this);
    // This minimum goes into the minimumSizeHint that the window is resized to at the end.
    client->setMinimumSize(Twips::toPixels(MainWindowLayout::ClientArea));
    setCentralWidget(client);
    // The status bar: the last action's message, and "read-only", hidden.
    auto* status = new QStatusBar(this);
    status->addWidget(new QLabel(status), 1);
    auto* readOnly = new QLabel(QStringLiteral("read-only"), status);
    readOnly->hide();
    status->addPermanentWidget(readOnly);
    setStatusBar(status);

    // The route list on the left, the viewport on the right.
    auto* splitter = new QSplitter(Qt::Horizontal, client);
    // Neither side can be dragged shut; the handle stops at a side's minimum width.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(RouteListBorder);
    auto* pane = new QWidget(splitter);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    auto* view = new FloorView(splitter);
    // The order of these two calls gives the pane index 0 and the view index 1, which the stretch
    // factors and sizes below count on.
    splitter->addWidget(pane);
    splitter->addWidget(view);
    // When the window widens, the list keeps its width and the view takes the gain.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    const int listWidth = Twips::toPixels(MainWindowLayout::lstRoutes.width);
    // The two sizes and the handle add up to the client area: with an area of 800 and a list of
    // 150, the view gets 800 - 150 - 4 = 646.
    splitter->setSizes({listWidth, Twips::toPixels(MainWindowLayout::ClientArea.width) - listWidth -
                                       RouteListBorder});
    auto* clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(splitter);

    createMenus();
    createRouteList(pane);
    createSurface(view);
    createBoxes();
    createLabels();
    createLines();
    createDock();
    setWindowTitle(QStringLiteral("Fernwick"));
    // Comes last, as the menu bar, the status bar and the client area all count in the hint.
    resize(minimumSizeHint());
}

// The same menus, items and shortcuts; no item does anything.
void FloorWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setToolTipsVisible(true);
    file->addAction(QStringLiteral("&Open\u2026"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = file->addAction(QStringLiteral("&Save Route"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setEnabled(false);
    QAction* saveAs = file->addAction(QStringLiteral("Save &As\u2026"));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAs->setToolTip(QStringLiteral("Copies the file to a new name, saves the route there and goes on editing the copy."));
    saveAs->setEnabled(false);
    file->addAction(QStringLiteral("&Close"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    file->addSeparator();
    file->addAction(QStringLiteral("&Exit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Made after the other items but inserted before Save Route, so it stands right below Open.
    file->insertMenu(save, new QMenu(QStringLiteral("Open &Recent"), file));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setToolTipsVisible(true);
    edit->addAction(QStringLiteral("&Find species..."))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    edit->addAction(QStringLiteral("Filter &routes"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Re&vert Route"))->setToolTip(QStringLiteral("Shows the route as the file holds it, giving up its unsaved edits."));
    QAction* copy = edit->addAction(QStringLiteral("&Copy Route"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copy->setToolTip(QStringLiteral("Puts the route in the boxes on the clipboard as the JSON of fernwick-cli export."));
    QAction* paste = edit->addAction(QStringLiteral("&Paste Route"));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    paste->setToolTip(QStringLiteral("Fills the boxes with a route copied as JSON, checked as fernwick-cli import checks "
                                     "it; Save Route writes it."));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Rebuild &Pok\u00e9dex areas after saving"))->setCheckable(true);

    // Kept in a member because createDock puts the View menu in front of it, giving File, Edit,
    // View, Help.
    help_ = menuBar()->addMenu(QStringLiteral("&Help"));
    help_->addAction(QStringLiteral("&HowTo"));
    help_->addAction(QStringLiteral("&About"));
}

// The filter above the list; one line in one font per row, as the window's
// list lays them out.
void FloorWindow::createRouteList(QWidget* pane) {
    auto* filter = new QLineEdit(pane);
    filter->setPlaceholderText(QStringLiteral("Filter (Ctrl+L)"));
    filter->setClearButtonEnabled(true);
    routes_ = new QListWidget(pane);
    // Half the layout's width is the least the splitter can drag the list to.
    routes_->setMinimumWidth(Twips::toPixels(MainWindowLayout::lstRoutes.width) / 2);
    // The pane must already have its layout, which the constructor sets; layout() would be null
    // without it.
    pane->layout()->addWidget(filter);
    pane->layout()->addWidget(routes_);
    // Lets the view measure one row and use its size for the rest, which holds only while all rows
    // have the same height.
    routes_->setUniformItemSizes(true);
    routes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        auto* item = new QListWidgetItem(textOf(RouteTable::name(row)), routes_);
        item->setData(Qt::UserRole, RouteTable::blockOffset(row));
    }
    routes_->setEnabled(false);
}

// The chances of the route's species, hidden until the View menu shows it:
// a table with the same headings.
void FloorWindow::createDock() {
    auto* dock = new QDockWidget(QStringLiteral("Chances"), this);
    auto* table = new QTableWidget(dock);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    QStringList headings;
    for (const EncounterChances::GrassColumn& column : EncounterChances::grassColumns())
        headings << textOf(column.heading);
    for (const Section section : WaterSections)
        headings << textOf(EncounterChances::sectionName(section));
    // The columns must exist first, since labels beyond the column count are dropped.
    table->setColumnCount(static_cast<int>(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dock->setWidget(table);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    auto* view = new QMenu(QStringLiteral("&View"), this);
    // Inserting before the help menu's action keeps Help last in the bar.
    menuBar()->insertMenu(help_->menuAction(), view);
    // The dock's own action shows and hides it without a connection made here. Qt fills its text
    // from the dock's title, so the text with the shortcut letter is set after the title.
    QAction* shown = dock->toggleViewAction();
    shown->setText(QStringLiteral("&Chances"));
    view->addAction(shown);
}

void FloorWindow::createSurface(QWidget* view) {
    auto* viewport = new QWidget(view);
    auto* surface = new QWidget(viewport);
    // The surface keeps its full layout size whatever the viewport's size; the viewport clips what
    // does not fit.
    surface->setGeometry(Twips::toPixels(MainWindowLayout::picControls));
    // Both lists grow together and are later indexed by the Frame value, so frames() has to give
    // the layouts in the order of that enum.
    for (const MainWindowLayout::FrameLayout& layout : MainWindowLayout::frames()) {
        auto* frame = new QGroupBox(textOf(layout.caption), surface);
        frame->setGeometry(Twips::toPixels(layout.rect));
        auto* panel = new QWidget(frame);
        panel->setGeometry(Twips::toPixels(layout.panelRect));
        frames_.push_back(frame);
        panels_.push_back(panel);
    }
    // Children made in this panel later take this font unless they set their own.
    panels_[static_cast<std::size_t>(Frame::frWalkAll)]->setFont(
        MainWindowLayout::toFont(MainWindowLayout::WalkAllFont));
    auto* scrollBar = new QScrollBar(Qt::Horizontal, view);
    scrollBar->setRange(0, MainWindowLayout::ScrollMaximum);
    // The cast is unchecked: view must be the FloorView that the constructor made.
    static_cast<FloorView*>(view)->hold(*viewport, *surface, *scrollBar);
}

// Species boxes with the one list of names, and rate and level boxes,
// disabled as the main window creates them.
void FloorWindow::createBoxes() {
    QStringList names;
    names.reserve(SpeciesTable::NameCount);
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number)
        names.append(textOf(SpeciesTable::name(number)));
    // One model serves all the species boxes, so the names are held once and not once per box.
    speciesList_ = new QStringListModel(names, this);
    for (int a = 0; a < ControlArrayCount; ++a) {
        const auto array = static_cast<ControlArray>(a);
        for (int index = 0; index < elementCount(array); ++index) {
            const MainWindowLayout::ControlPlace place = MainWindowLayout::placeOf({array, index});
            QWidget* panel = panels_[static_cast<std::size_t>(place.frame)];
            QWidget* box = nullptr;
            if (MainWindowLayout::isSpeciesBox(array)) {
                auto* species = new QComboBox(panel);
                species->setEditable(true);
                // Has to follow setEditable, which creates the line edit together with a default
                // completer; this removes it.
                species->setCompleter(nullptr);
                species->setModel(speciesList_);
                // Only a QListView has this setting, so a view of another kind is left as it is.
                // With it, the popup need not measure each name.
                if (auto* list = qobject_cast<QListView*>(species->view()))
                    list->setUniformItemSizes(true);
                // Setting a filled model selects its first entry. Clearing that also clears the
                // edit text, so it must happen after setModel and before setEditText.
                species->setCurrentIndex(-1);
                species->resize(Twips::toPixels(MainWindowLayout::SpeciesBoxSize));
                species->setEditText(textOf(controlArrayName(array)));
                speciesBoxes_.push_back(species);
                box = species;
            } else {
                auto* number = new QLineEdit(panel);
                number->setMaxLength(FieldRules::MaxLength);
                number->setAlignment(Qt::AlignCenter);
                number->resize(Twips::toPixels(MainWindowLayout::NumberBoxSize));
                box = number;
            }
            // The position counts from the panel's corner, as the panel is the box's parent.
            box->move(Twips::toPixels(place.place));
            box->setEnabled(false);
            // Boxes are added in index order, so a box's position in this list is its index, which
            // box() relies on.
            boxes_[static_cast<std::size_t>(a)].push_back(box);
        }
    }
}

QWidget* FloorWindow::box(ControlRef ref) const {
    const auto array = static_cast<std::size_t>(ref.array);
    // A negative array value turns into a huge number in the cast and fails the first test, which
    // must come before boxes_ is indexed. With 12 boxes in an array, indexes 0 to 11 pass and 12
    // gives null.
    if (array >= boxes_.size() || ref.index < 0 ||
        ref.index >= static_cast<int>(boxes_[array].size()))
        return nullptr;
    return boxes_[array][static_cast<std::size_t>(ref.index)];
}

void FloorWindow::setBoxesEnabled(bool enabled) {
    // Reaches species and number boxes alike; the labels keep the state createLabels gave them.
    for (const auto& boxes : boxes_) {
        for (QWidget* box : boxes)
            box->setEnabled(enabled);
    }
}

void FloorWindow::createLabels() {
    const QFont smallFont = MainWindowLayout::toFont(MainWindowLayout::SmallFont);
    for (const MainWindowLayout::LabelLayout& layout : MainWindowLayout::labels()) {
        const auto frame = static_cast<std::size_t>(layout.frame);
        // The parent decides where the label's rectangle counts from: the panel's corner or the
        // frame's.
        auto* label =
            new QLabel(textOf(layout.caption), layout.onPanel ? panels_[frame] : frames_[frame]);
        label->setAlignment((layout.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (layout.look != MainWindowLayout::LabelLook::Plain) {
            label->setFont(smallFont);
            QPalette palette = label->palette();
            // Without a colour group this sets the active, inactive and disabled groups alike, so
            // a disabled label keeps the layout's colour in its palette.
            palette.setColor(QPalette::WindowText,
                             QColor(layout.colour.red, layout.colour.green, layout.colour.blue));
            label->setPalette(palette);
        }
        label->setGeometry(Twips::toPixels(layout.rect));
        // Keeps the position just set and replaces only the size. The font has to be set by now,
        // since the hint depends on it.
        if (layout.sizedToText)
            label->resize(label->sizeHint());
        // A label with an index of 0 or more starts disabled, like the boxes; a negative index
        // leaves it enabled.
        label->setEnabled(layout.index < 0);
    }
}

void FloorWindow::createLines() {
    for (const MainWindowLayout::LineLayout& layout : MainWindowLayout::lines()) {
        auto* line = new QWidget(panels_[static_cast<std::size_t>(layout.frame)]);
        const int top = Twips::toPixels(layout.top);
        // The height is the difference of two converted ends, so the line ends at the pixel that
        // layout.bottom converts to: from 10 to 90 it is 80 high and 1 wide.
        line->setGeometry(Twips::toPixels(layout.left), top, 1,
                          Twips::toPixels(layout.bottom) - top);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
        line->setPalette(palette);
        // A plain child widget does not paint its background by itself, so without this the line
        // would not be seen.
        line->setAutoFillBackground(true);
    }
}

} // namespace fernwick
