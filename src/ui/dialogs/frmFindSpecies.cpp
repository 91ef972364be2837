#include "ui/dialogs/frmFindSpecies.h"

#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "editor/FieldCaptions.h"
#include "editor/SpeciesFinder.h"
#include "ui/surface/BoxDescriptions.h"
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

enum Column { RouteColumn, BoxColumn, LevelsColumn, ChanceColumn, WhenColumn, ColumnCount };

// Where a row of the list leads: the route list's row and the species box.
constexpr int RowRole = Qt::UserRole;
constexpr int ArrayRole = Qt::UserRole + 1;
constexpr int IndexRole = Qt::UserRole + 2;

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
    const QString percent = QStringLiteral("%1 %").arg(place.slot.percent);
    return place.rate == 0 ? percent + QStringLiteral(" (rate 0: none)") : percent;
}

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
    item->setData(RouteColumn, RowRole, place.row);
    item->setData(RouteColumn, ArrayRole, static_cast<int>(place.slot.species.array));
    item->setData(RouteColumn, IndexRole, place.slot.species.index);
    return item;
}

} // namespace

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
    connect(cboSpecies_->lineEdit(), &QLineEdit::returnPressed, this, [this] { search(); });
    connect(cmdFind_, &QPushButton::clicked, this, [this] { search(); });
    connect(lvwPlaces_, &QTreeWidget::itemActivated, this, [this](const QTreeWidgetItem* item) {
        if (item != nullptr)
            placeChosen(*item);
    });
    search();
}

void frmFindSpecies::search() {
    lvwPlaces_->clear();
    const EncounterFile* file = openFile_ ? openFile_() : nullptr;
    if (file == nullptr) {
        lblStatus_->setText(
            QStringLiteral("Open an encounter archive or a ROM first (File \u203A Open)."));
        return;
    }
    const int species = cboSpecies_->currentIndex();
    if (species < 0) {
        lblStatus_->setText(QStringLiteral("Type or choose a species."));
        return;
    }
    const QString path = FileNameBytes::fromPath(file->path);
    const QString fileName = QFileInfo(path).fileName();
    std::vector<SpeciesPlace> places;
    try {
        const std::unique_ptr<OpenFile> open = files_.open(file->path, FileAccess::Mode::Read);
        places = SpeciesFinder::find(*open, *file, static_cast<std::uint32_t>(species));
    } catch (const ArchiveError& error) {
        lblStatus_->setText(QStringLiteral("Could not read \u201C%1\u201D: %2")
                                .arg(QDir::toNativeSeparators(path),
                                     QString::fromStdString(error.reason())));
        return;
    }

    const QColor unused = palette().color(QPalette::Disabled, QPalette::Text);
    QList<QTreeWidgetItem*> items;
    QSet<int> routes;
    for (const SpeciesPlace& place : places) {
        items << itemFor(place, file->game, unused);
        routes.insert(place.row);
    }
    lvwPlaces_->addTopLevelItems(items);
    fitColumns();
    const QString name = fromUtf8(SpeciesTable::name(species));
    if (places.empty()) {
        lblStatus_->setText(
            QStringLiteral("%1 is met nowhere in \u201C%2\u201D.").arg(name, fileName));
        return;
    }
    lblStatus_->setText(
        QStringLiteral("%1: %2 %3 on %4 %5 of \u201C%6\u201D.")
            .arg(name)
            .arg(places.size())
            .arg(places.size() == 1 ? QStringLiteral("slot") : QStringLiteral("slots"))
            .arg(routes.size())
            .arg(routes.size() == 1 ? QStringLiteral("route") : QStringLiteral("routes"))
            .arg(fileName));
    lvwPlaces_->setCurrentItem(items.front());
}

// Each column as wide as what it lists; what the window cannot show, the
// list's scroll bar reaches.
void frmFindSpecies::fitColumns() {
    for (int column = 0; column < ColumnCount; ++column)
        lvwPlaces_->resizeColumnToContents(column);
}

void frmFindSpecies::placeChosen(const QTreeWidgetItem& item) {
    const ControlRef box{static_cast<ControlArray>(item.data(RouteColumn, ArrayRole).toInt()),
                         item.data(RouteColumn, IndexRole).toInt()};
    emit routeBoxChosen(item.data(RouteColumn, RowRole).toInt(), box);
}

} // namespace fernwick
