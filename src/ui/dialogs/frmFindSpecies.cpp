/*
 * Lists the slots of the open file where a chosen species is met, and sends the user to the one
 * picked. Each search asks openFile_ for the current file, reads it from disk through files_, and
 * collects places on routes and on the pages of the extra encounters. The itemFor functions turn
 * each place into a list row and store in its data roles where it leads. placeChosen reads those
 * roles back and emits routeBoxChosen, so the roles written and read must stay in step. The window
 * needs its parent, which it is centred on and searches for pages.
 */
#include "ui/dialogs/frmFindSpecies.h"

#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "data/formats/ExtraEncounters.h"
#include "editor/ExtraEncountersRecord.h"
#include "editor/FieldCaptions.h"
#include "editor/SpeciesFinder.h"
#include "ui/surface/BoxDescriptions.h"
#include "ui/surface/ExtraEncountersPage.h"
#include "ui/common/FileNameBytes.h"
#include "ui/dialogs/HelpWindow.h"
#include "ui/common/RouteListRows.h"
#include "ui/surface/SpeciesTypeAhead.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace fernwick {

namespace {

// The data roles below are stored on RouteColumn, whichever column shows the matching text.
// ColumnCount stays last, as it sizes the list and ends the loops over columns.
enum Column { RouteColumn, BoxColumn, LevelsColumn, ChanceColumn, WhenColumn, ColumnCount };

// Where a row of the list leads: the route list's row and the species box.
constexpr int RowRole = Qt::UserRole;
// Set on a route's row only: the ControlArray of the species box, as an int.
constexpr int ArrayRole = Qt::UserRole + 1;
// For a route's row the index of the box in its array, for a page's row the slot in its list.
constexpr int IndexRole = Qt::UserRole + 2;
// A page's slot: its list on the page (the slot is IndexRole); absent on a route's row.
constexpr int PageListRole = Qt::UserRole + 3;

// A slot of one of the pages of the extra encounters.
struct PagePlace {
    ExtraPage page;
    int list;
    int slot;
};

// Where the species is in the extra encounters, page by page.
std::vector<PagePlace> pagePlacesOf(const ExtraEncounters& values, std::uint32_t species) {
    // One entry for each matching slot, ordered by page, list and slot; a species in two slots of
    // a page gives two rows.
    std::vector<PagePlace> places;
    for (int page = 0; page < ExtraPageCount; ++page) {
        const auto kind = static_cast<ExtraPage>(page);
        const ExtraEncountersPage::Lists lists = ExtraEncountersPage::speciesOf(kind, values);
        for (std::size_t l = 0; l < lists.size(); ++l) {
            for (std::size_t s = 0; s < lists[l].size(); ++s) {
                if (lists[l][s] == species)
                    places.push_back({kind, static_cast<int>(l), static_cast<int>(s)});
            }
        }
    }
    return places;
}

// A row for a slot on a page. Levels and chance stay blank, as a PagePlace has neither. The row
// number continues after the routes: page 2 is stored as RouteTable::RowCount + 2, and placeChosen
// subtracts RowCount to get 2 back.
QTreeWidgetItem* itemFor(const PagePlace& place) {
    auto* item = new QTreeWidgetItem;
    item->setText(RouteColumn, ExtraEncountersPage::title(place.page));
    item->setText(BoxColumn, ExtraEncountersPage::boxCaption(place.page, place.list, place.slot));
    item->setText(WhenColumn, QStringLiteral("in encdata_ex"));
    item->setToolTip(RouteColumn, ExtraEncountersPage::description(place.page));
    item->setData(RouteColumn, RowRole, RouteTable::RowCount + static_cast<int>(place.page));
    item->setData(RouteColumn, PageListRole, place.list);
    item->setData(RouteColumn, IndexRole, place.slot);
    return item;
}

// "1 slot", but "3 slots" and "0 slots".
QString counted(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// The size is passed along because a string_view need not end in a NUL.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "12", or "10\u201315" for a water slot's range.
QString levelsOf(const SpeciesPlace& place) {
    if (place.minimumLevel == place.maximumLevel)
        return QString::number(place.minimumLevel);
    return QStringLiteral("%1\u2013%2").arg(place.minimumLevel).arg(place.maximumLevel);
}

// The slot's chance; a section whose rate is 0 has no encounters at all.
QString chanceOf(const SpeciesPlace& place) {
    // A slot of 20 percent reads "20 %", or "20 % (rate 0: none)" where the section's rate is 0.
    const QString percent = QStringLiteral("%1 %").arg(place.slot.percent);
    return place.rate == 0 ? percent + QStringLiteral(" (rate 0: none)") : percent;
}

// A row for a species box of a route. The caller owns the item until it is added to the list.
QTreeWidgetItem* itemFor(const SpeciesPlace& place, std::optional<DsGame> game,
                         const QColor& unusedColour) {
    auto* item = new QTreeWidgetItem;
    item->setText(RouteColumn, fromUtf8(RouteTable::name(place.row)));
    item->setText(BoxColumn, fromUtf8(boxCaption(place.slot.species)));
    item->setText(LevelsColumn, levelsOf(place));
    item->setText(ChanceColumn, chanceOf(place));
    item->setText(WhenColumn, BoxDescriptions::whenMet(place.slot.condition));
    item->setToolTip(RouteColumn, RouteListRows::toolTip(place.row, game));
    item->setToolTip(BoxColumn, BoxDescriptions::description(place.slot.species));
    // A record no map reads is listed all the same, greyed, so that nobody
    // mistakes it for a place the game shows; the three games leave the same records unused.
    if (RouteTable::maps(place.row, game.value_or(DsGame::Diamond)).empty()) {
        for (int column = 0; column < ColumnCount; ++column)
            item->setForeground(column, unusedColour);
    }
    // No PageListRole is set here; its absence is how placeChosen recognises a route's row.
    item->setData(RouteColumn, RowRole, place.row);
    item->setData(RouteColumn, ArrayRole, static_cast<int>(place.slot.species.array));
    item->setData(RouteColumn, IndexRole, place.slot.species.index);
    return item;
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent; the owner still deletes it.
frmFindSpecies::frmFindSpecies(QWidget& owner, FileAccess& files, FileSource openFile)
    : QWidget(&owner, Qt::Window), files_(files), openFile_(std::move(openFile)) {
    setObjectName(QStringLiteral("frmFindSpecies"));
    setWindowTitle(QStringLiteral("Find species"));
    setFont(owner.font());
    createControls();
    // Wide enough for the long route names and the conditions; a search sizes
    // the columns, never the window.
    resize(OpenedSize);
}

void frmFindSpecies::showEvent(QShowEvent* event) {
    // The first time, over the main window rather than where the system puts it.
    if (!placed_) {
        // Set once, so a window shown again stays where the user moved it.
        placed_ = true;
        HelpWindow::centreOver(*this, parentWidget());
    }
    QWidget::showEvent(event);
}

frmFindSpecies::~frmFindSpecies() = default;

void frmFindSpecies::createControls() {
    auto* label = new QLabel(QStringLiteral("&Species:"), this);
    label->setObjectName(QStringLiteral("lblSpecies"));
    cboSpecies_ = new QComboBox(this);
    cboSpecies_->setObjectName(QStringLiteral("cboSpecies"));
    // This must come before the connections below, which use the combo box's line edit.
    SpeciesTypeAhead::install(*cboSpecies_);
    cboSpecies_->setMinimumContentsLength(16);
    cboSpecies_->setAccessibleName(QStringLiteral("Species to find"));
    label->setBuddy(cboSpecies_);
    cmdFind_ = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind_->setObjectName(QStringLiteral("cmdFind"));
    cmdFind_->setToolTip(
        QStringLiteral("Reads the open file again and lists where the species is met."));

    lvwPlaces_ = new QTreeWidget(this);
    lvwPlaces_->setObjectName(QStringLiteral("lvwPlaces"));
    lvwPlaces_->setColumnCount(ColumnCount);
    lvwPlaces_->setHeaderLabels({QStringLiteral("Route"), QStringLiteral("Box"),
                                 QStringLiteral("Levels"), QStringLiteral("Chance"),
                                 QStringLiteral("When")});
    lvwPlaces_->setRootIsDecorated(false);
    lvwPlaces_->setUniformRowHeights(true);
    lvwPlaces_->setAllColumnsShowFocus(true);
    lvwPlaces_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwPlaces_->setAccessibleName(QStringLiteral("Places of the species"));
    lvwPlaces_->setToolTip(
        QStringLiteral("Double-click a place, or press Enter, to load its route."));

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    // It shows file names and the system's reasons, which are never markup.
    lblStatus_->setTextFormat(Qt::PlainText);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(cboSpecies_, 1);
    top->addWidget(cmdFind_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvwPlaces_, 1);
    layout->addWidget(lblStatus_);

    // Every species picked, typed to or confirmed is searched for at once.
    connect(cboSpecies_, &QComboBox::currentIndexChanged, this, [this] { search(); });
    // Enter on the species already chosen changes no index, so it needs its own connection to
    // search again.
    connect(cboSpecies_->lineEdit(), &QLineEdit::returnPressed, this, [this] { search(); });
    connect(cmdFind_, &QPushButton::clicked, this, [this] { search(); });
    connect(lvwPlaces_, &QTreeWidget::itemActivated, this, [this](const QTreeWidgetItem* item) {
        if (item != nullptr)
            placeChosen(*item);
    });
    // The first search needs all the controls above; it fills the status line before the user has
    // done anything.
    search();
}

// Runs in three stages: check that there is a file and a species, read the places, then fill the
// list. Each early return leaves the list empty and the reason in the status line.
void frmFindSpecies::search() {
    lvwPlaces_->clear();
    const EncounterFile* file = openFile_ ? openFile_() : nullptr;
    if (file == nullptr) {
        lblStatus_->setText(
            QStringLiteral("Open an encounter archive or a ROM first (File \u203A Open)."));
        return;
    }
    // The index in the combo box is used as the species number itself, so the entries must keep
    // the order of the species table. It is -1 when nothing is chosen.
    const int species = cboSpecies_->currentIndex();
    if (species < 0) {
        lblStatus_->setText(QStringLiteral("Type or choose a species."));
        return;
    }
    const QString path = FileNameBytes::fromPath(file->path);
    const QString fileName = QFileInfo(path).fileName();
    // A bare encdata_ex.narc holds the pages alone; a ROM the routes and
    // the pages; an archive of routes the routes alone.
    const bool bare = ExtraEncountersRecord::isBare(*file);
    std::vector<SpeciesPlace> places;
    std::vector<PagePlace> pagePlaces;
    // No row is made until both reads are done, so a failure in the second does not leave the
    // routes of the first in the list. The file is closed again when this block ends.
    try {
        // The places come from the file on disk, so edits not yet saved do not show up.
        const std::unique_ptr<OpenFile> open = files_.open(file->path, FileAccess::Mode::Read);
        if (!bare)
            places = SpeciesFinder::find(*open, *file, static_cast<std::uint32_t>(species));
        // Stays empty for an archive of routes, which then gives no page rows.
        std::optional<ExtraEncountersFile> extra;
        if (bare)
            extra = ExtraEncountersFile::read(*open, file->path, file->game);
        else if (file->kind == EncounterFile::Kind::Rom)
            extra = ExtraEncountersFile::find(*open, *file);
        if (extra)
            pagePlaces = pagePlacesOf(extra->values(), static_cast<std::uint32_t>(species));
    } catch (const ArchiveError& error) {
        // One arg call fills both markers in a single pass, so a "%2" in a file name is left as it
        // is.
        lblStatus_->setText(QStringLiteral("Could not read \u201C%1\u201D: %2")
                                .arg(QDir::toNativeSeparators(path),
                                     QString::fromStdString(error.reason())));
        return;
    }

    const QColor unused = palette().color(QPalette::Disabled, QPalette::Text);
    QList<QTreeWidgetItem*> items;
    // A route or page can fill several rows, so sets count each of them once for the status line.
    QSet<int> routes;
    QSet<int> pages;
    for (const SpeciesPlace& place : places) {
        items << itemFor(place, file->game, unused);
        routes.insert(place.row);
    }
    for (const PagePlace& place : pagePlaces) {
        items << itemFor(place);
        pages.insert(static_cast<int>(place.page));
    }
    // The list takes ownership of the items here.
    lvwPlaces_->addTopLevelItems(items);
    fitColumns();
    const QString name = fromUtf8(SpeciesTable::name(species));
    const QString noRoutes = bare ? QStringLiteral(", which holds no routes, only the extra encounters")
                                  : QString();
    if (items.empty()) {
        lblStatus_->setText(
            QStringLiteral("%1 is met nowhere in \u201C%2\u201D%3.").arg(name, fileName, noRoutes));
        return;
    }
    QStringList where;
    if (!routes.isEmpty())
        where << counted(routes.size(), "route", "routes");
    if (!pages.isEmpty())
        where << counted(pages.size(), "page", "pages");
    // For example, five rows from two routes and one page give "5 slots on 2 routes and 1 page of"
    // and the file name.
    lblStatus_->setText(QStringLiteral("%1: %2 on %3 of \u201C%4\u201D%5.")
                            .arg(name, counted(items.size(), "slot", "slots"),
                                 where.join(QStringLiteral(" and ")), fileName, noRoutes));
    // Makes the first place current, ready for Enter; this does not activate it, so no route is
    // loaded yet.
    lvwPlaces_->setCurrentItem(items.front());
}

// Each column as wide as what it lists; what the window cannot show, the
// list's scroll bar reaches.
void frmFindSpecies::fitColumns() {
    for (int column = 0; column < ColumnCount; ++column)
        lvwPlaces_->resizeColumnToContents(column);
}

void frmFindSpecies::placeChosen(const QTreeWidgetItem& item) {
    const int row = item.data(RouteColumn, RowRole).toInt();
    // Tested with isValid rather than by value, because 0 is a real list number on a page.
    const QVariant list = item.data(RouteColumn, PageListRole);
    if (list.isValid()) {
        // The window shows the page for its row; its box then takes the focus.
        emit routeBoxChosen(row, ControlRef{ControlArray{}, 0});
        const auto kind = static_cast<ExtraPage>(row - RouteTable::RowCount);
        for (ExtraEncountersPage* page : parentWidget()->findChildren<ExtraEncountersPage*>()) {
            // The signal has been emitted by now. If the page is still not visible, it is passed
            // over and the focus stays where it was.
            if (page->page() != kind || !page->isVisible())
                continue;
            if (QWidget* box = page->box(list.toInt(), item.data(RouteColumn, IndexRole).toInt())) {
                // The main window is activated first, since a box gets the keyboard only in the
                // active window.
                parentWidget()->activateWindow();
                parentWidget()->raise();
                box->setFocus(Qt::OtherFocusReason);
            }
        }
        return;
    }
    // Undoes the casts made in itemFor, giving back the box the row was made from.
    const ControlRef box{static_cast<ControlArray>(item.data(RouteColumn, ArrayRole).toInt()),
                         item.data(RouteColumn, IndexRole).toInt()};
    emit routeBoxChosen(row, box);
}

} // namespace fernwick
