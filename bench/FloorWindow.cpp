/*
 * Builds a window of plain Qt widgets from the layout tables, which give places and sizes in twips
 * that are turned into pixels here. The constructor runs the steps in a fixed order: the surface
 * creates the frames and their panels, and the boxes, labels and lines then find their parent
 * among them by frame number. The boxes are also kept by control array and index, which is how
 * they are later looked up and enabled. Qt's parent ownership frees the widgets, so the stored
 * pointers own nothing.
 */
#include "bench/FloorWindow.h"

#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "editor/FieldRules.h"
#include "ui/MainWindowLayout.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStringListModel>

namespace fernwick {

namespace {

using MainWindowLayout::Frame;

// The length is passed along because a string view need not end in a null character.
QString textOf(std::string_view utf8) {
    return QString::fromUtf8(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace

FloorWindow::FloorWindow(Lists lists, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    // Set on the window itself, so that child widgets without a font of their own inherit it.
    setFont(MainWindowLayout::toFont(MainWindowLayout::WindowFont));
    auto* client = new QWidget(this);
    client->setFixedSize(Twips::toPixels(MainWindowLayout::ClientArea));
    setCentralWidget(client);
    // Ties the window to its layout's size hint. With the client area fixed as well, the user
    // cannot resize the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    createMenus();
    createRouteList(client, lists);
    // Must come before the boxes, labels and lines, which index the frames and panels filled here.
    createSurface(client);
    createBoxes(lists);
    createLabels();
    createLines();
    auto* scrollBar = new QScrollBar(Qt::Horizontal, client);
    scrollBar->setGeometry(Twips::toPixels(MainWindowLayout::HScroll));
    scrollBar->setRange(0, MainWindowLayout::ScrollMaximum);
    setWindowTitle(QStringLiteral("Fernwick"));
}

// The same menus, items and shortcuts; no item does anything.
void FloorWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open NARC"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = file->addAction(QStringLiteral("&Save route to NARC"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setEnabled(false);
    file->addSeparator();
    file->addAction(QStringLiteral("&Exit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&HowTo"));
    help->addAction(QStringLiteral("&About"));
}

// One line in one font per row, as the window's list lays them out.
void FloorWindow::createRouteList(QWidget* client, Lists lists) {
    routes_ = new QListWidget(client);
    routes_->setGeometry(Twips::toPixels(MainWindowLayout::lstRoutes));
    // Lets the view measure one row and use that size for the rest, which holds only while the
    // rows are equally high.
    routes_->setUniformItemSizes(true);
    routes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (lists == Lists::Filled) {
        for (int row = 0; row < RouteTable::RowCount; ++row) {
            // Constructing the item with the list as its parent appends it and gives the list
            // ownership, so no separate add is needed.
            auto* item = new QListWidgetItem(textOf(RouteTable::name(row)), routes_);
            item->setData(Qt::UserRole, RouteTable::blockOffset(row));
        }
    }
    routes_->setEnabled(false);
}

void FloorWindow::createSurface(QWidget* client) {
    auto* viewport = new QWidget(client);
    viewport->setGeometry(Twips::toPixels(MainWindowLayout::picMain));
    // Puts the viewport behind its siblings in the client area, such as the route list.
    viewport->lower();
    // As a child of the viewport, the surface is clipped to it: what reaches beyond the viewport's
    // edges is not drawn.
    auto* surface = new QWidget(viewport);
    surface->setGeometry(Twips::toPixels(MainWindowLayout::picControls));
    // The position in both vectors serves as the frame number elsewhere, so frames() has to list
    // the frames in the order of the Frame values.
    for (const MainWindowLayout::FrameLayout& layout : MainWindowLayout::frames()) {
        auto* frame = new QGroupBox(textOf(layout.caption), surface);
        frame->setGeometry(Twips::toPixels(layout.rect));
        auto* panel = new QWidget(frame);
        panel->setGeometry(Twips::toPixels(layout.panelRect));
        frames_.push_back(frame);
        panels_.push_back(panel);
    }
    // Set before the boxes and labels are created; those on this panel inherit the font unless
    // they set their own.
    panels_[static_cast<std::size_t>(Frame::frWalkAll)]->setFont(
        MainWindowLayout::toFont(MainWindowLayout::WalkAllFont));
}

// Species boxes, with no entries or with the one list of names, and rate and
// level boxes, disabled as the main window creates them.
void FloorWindow::createBoxes(Lists lists) {
    if (lists == Lists::Filled) {
        QStringList names;
        names.reserve(SpeciesTable::NameCount);
        for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number)
            names.append(textOf(SpeciesTable::name(number)));
        // One model serves all species boxes instead of a copy of the names in each. It belongs to
        // the window, so no box deletes it. Row and species number are the same, since the names
        // are appended from 0 upwards.
        speciesList_ = new QStringListModel(names, this);
    }
    // Going through the arrays in order, and through each one's elements by index, makes
    // boxes_[array][index] the box of that element and gives speciesBoxes_ its order.
    for (int a = 0; a < ControlArrayCount; ++a) {
        const auto array = static_cast<ControlArray>(a);
        for (int index = 0; index < elementCount(array); ++index) {
            const MainWindowLayout::ControlPlace place = MainWindowLayout::placeOf({array, index});
            QWidget* panel = panels_[static_cast<std::size_t>(place.frame)];
            QWidget* box = nullptr;
            if (MainWindowLayout::isSpeciesBox(array)) {
                auto* species = new QComboBox(panel);
                species->setEditable(true);
                // Making the box editable installs a default completer, so it can be removed only
                // after that call.
                species->setCompleter(nullptr);
                if (speciesList_ != nullptr) {
                    species->setModel(speciesList_);
                    if (auto* list = qobject_cast<QListView*>(species->view()))
                        list->setUniformItemSizes(true);
                    // Setting a filled model selects its first row. This clears the selection and
                    // the edit text with it, so it has to come before setEditText below.
                    species->setCurrentIndex(-1);
                }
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
            box->move(Twips::toPixels(place.place));
            // Boxes start disabled whichever lists were asked for; setBoxesEnabled changes that.
            box->setEnabled(false);
            boxes_[static_cast<std::size_t>(a)].push_back(box);
        }
    }
}

// The checks run from left to right, so boxes_[array] is read only once the array is known to
// exist. For an array of 2 elements, indexes 0 and 1 give a box, while -1 and 2 give nullptr.
QWidget* FloorWindow::box(ControlRef ref) const {
    const auto array = static_cast<std::size_t>(ref.array);
    if (array >= boxes_.size() || ref.index < 0 ||
        ref.index >= static_cast<int>(boxes_[array].size()))
        return nullptr;
    return boxes_[array][static_cast<std::size_t>(ref.index)];
}

// Touches the rate, level and species boxes only; the route list and the labels keep their state.
void FloorWindow::setBoxesEnabled(bool enabled) {
    for (const auto& boxes : boxes_) {
        for (QWidget* box : boxes)
            box->setEnabled(enabled);
    }
}

void FloorWindow::createLabels() {
    const QFont smallFont = MainWindowLayout::toFont(MainWindowLayout::SmallFont);
    for (const MainWindowLayout::LabelLayout& layout : MainWindowLayout::labels()) {
        const auto frame = static_cast<std::size_t>(layout.frame);
        // The rectangle set below is relative to the parent chosen here, so the table's onPanel
        // flag and its coordinates belong together.
        auto* label =
            new QLabel(textOf(layout.caption), layout.onPanel ? panels_[frame] : frames_[frame]);
        label->setAlignment((layout.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (layout.look != MainWindowLayout::LabelLook::Plain) {
            label->setFont(smallFont);
            QPalette palette = label->palette();
            // Without a colour group, setColor changes all groups, so a disabled label shows this
            // colour too.
            palette.setColor(QPalette::WindowText,
                             QColor(layout.colour.red, layout.colour.green, layout.colour.blue));
            label->setPalette(palette);
        }
        label->setGeometry(Twips::toPixels(layout.rect));
        // Comes after the font and the geometry: the size hint depends on the font, and resizing
        // keeps the top left corner just set.
        if (layout.sizedToText)
            label->resize(label->sizeHint());
        // Labels with an index of 0 or more start disabled; a negative index leaves the label
        // enabled.
        label->setEnabled(layout.index < 0);
    }
}

void FloorWindow::createLines() {
    for (const MainWindowLayout::LineLayout& layout : MainWindowLayout::lines()) {
        auto* line = new QWidget(panels_[static_cast<std::size_t>(layout.frame)]);
        const int top = Twips::toPixels(layout.top);
        // The height is the difference of two converted ends, so the lower end falls on the pixel
        // that bottom itself converts to. Converting the length alone could round differently.
        line->setGeometry(Twips::toPixels(layout.left), top, 1,
                          Twips::toPixels(layout.bottom) - top);
        QPalette palette = line->palette();
        // A plain widget fills its background with the Window colour, and only when auto fill is
        // on, so the line's dark colour is put in that role.
        palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
        line->setPalette(palette);
        line->setAutoFillBackground(true);
    }
}

} // namespace fernwick
