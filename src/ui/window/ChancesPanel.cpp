/*
 * Adds up each species' chance per condition and shows it as a table, one row per species and one
 * column per grass condition, then one per water section. The constructor lays out the columns,
 * and refresh walks the same two lists in the same order, so a column's number ties the heading to
 * its figures. A change in the boxes only starts a timer, which runs refresh from the event loop;
 * opening the panel runs it directly. routeShown_ records whether the boxes hold a route, and
 * without one refresh leaves the table empty.
 */
#include "ui/window/ChancesPanel.h"

#include "data/game/SpeciesTable.h"
#include "editor/EncounterChances.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <map>
#include <vector>

namespace fernwick {

namespace {

constexpr Section WaterSections[] = {Section::Surf, Section::OldRod, Section::GoodRod, Section::SuperRod};
// A box whose text names no species stands for this number, shown as "?".
constexpr std::uint32_t NoSpecies = 0xFFFFFFFF;
// Species 0 is the game's empty slot: nothing is met there.
constexpr std::uint32_t EmptySlot = 0;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The two reserved numbers are tested before the name table, and the table is asked only below
// NameCount, so a number past its end shows as itself, 600 as "#600" if there are fewer names.
QString speciesName(std::uint32_t species) {
    if (species == NoSpecies)
        return QStringLiteral("?");
    if (species == EmptySlot)
        return ChancesPanel::EmptySlotName;
    if (species < static_cast<std::uint32_t>(SpeciesTable::NameCount))
        return fromUtf8(SpeciesTable::name(static_cast<SpeciesNumber>(species)));
    return QStringLiteral("#%1").arg(species);
}

} // namespace

ChancesPanel::ChancesPanel(const RouteForm& form, QWidget* parent)
    : QDockWidget(QStringLiteral("Chances"), parent), form_(form) {
    // QMainWindow's saveState and restoreState know a dock by its object name, so a changed name
    // would lose a saved place.
    setObjectName(QStringLiteral("dckChances"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("tblChances"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setAccessibleName(QStringLiteral("Chance of each species, in percent"));
    // The headings fix the column order: grass first, then WaterSections. refresh counts its
    // columns in the same order and has no other link to them.
    QStringList headings;
    for (const EncounterChances::GrassColumn& column : EncounterChances::grassColumns())
        headings << fromUtf8(column.heading);
    for (const Section section : WaterSections)
        headings << fromUtf8(EncounterChances::sectionName(section));
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setHorizontalHeaderLabels(headings);
    // Sized to their contents once all headings are in, rather than all the
    // columns again after each heading.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setToolTip(QStringLiteral(
        "Each species' total chance in percent: on the grass in the morning, by day and at night, "
        "then in a swarm, with the radar and with each game in the second slot, each alone in the "
        "morning; on the water surfing and with each rod."));
    setWidget(table_);
    // A single-shot timer with interval 0 fires once control is back in the event loop. Starting
    // it again while it waits restarts it, so many changes in one event still end in one refresh.
    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    pending_->setInterval(0);
    connect(pending_, &QTimer::timeout, this, &ChancesPanel::refresh);
    hide();
}

// routeShown_ is set even while the panel is hidden, because showEvent reads it to decide whether
// to fill the table. The work itself is put off until then.
void ChancesPanel::boxesChanged() {
    routeShown_ = true;
    if (isVisible())
        pending_->start();
}

// Setting the row count to 0 drops the rows and their items but keeps the columns and headings
// made in the constructor.
void ChancesPanel::clear() {
    routeShown_ = false;
    pending_->stop();
    table_->setRowCount(0);
}

// Changes made while the panel was hidden started no timer, so the table may be out of date here.
// It is filled before the width is measured, since refresh decides which columns are hidden and
// readableWidth counts only the visible ones.
void ChancesPanel::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (routeShown_)
        refresh();
    // Opened narrower than its title and headings, it widens to show them.
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // Only a panel docked at a side is widened: a floating one is no part of the window's dock
    // layout, and one at the bottom is left at the width it has there. A panel already wide enough
    // is not shrunk.
    if (window != nullptr && !isFloating() &&
        window->dockWidgetArea(this) != Qt::BottomDockWidgetArea && width() < readableWidth())
        window->resizeDocks({this}, {readableWidth()}, Qt::Horizontal);
}

int ChancesPanel::readableWidth() const {
    // The row headings are species names; "??????????" is as wide as the widest.
    const int headings = table_->fontMetrics().horizontalAdvance(QStringLiteral("??????????")) +
                         2 * table_->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const int bar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar is counted whether or not it shows. Row headings of 90 pixels, columns of
    // 400, a bar of 16 and a frame of 1 give 90 + 400 + 16 + 2 + 4 = 512.
    return headings + table_->horizontalHeader()->length() + bar + 2 * table_->frameWidth() + 4;
}

// Works in two passes: the totals are gathered by species over all columns, then the rows are
// written, since the number of rows is known only at the end. A direct call also stops the timer,
// as it does the waiting run's work.
void ChancesPanel::refresh() {
    pending_->stop();
    if (!routeShown_) {
        table_->setRowCount(0);
        return;
    }
    // A negative selection means that no species of the list is chosen, and the text decides:
    // "#512" gives 512, while "#" alone or half a name gives NoSpecies.
    const auto speciesOf = [this](ControlRef box) -> std::uint32_t {
        const SpeciesNumber selected = form_.selectedSpecies(box);
        if (selected >= 0)
            return static_cast<std::uint32_t>(selected);
        // A stored number with no name, shown as "#512".
        const QString text = QString::fromStdString(form_.speciesText(box));
        bool isNumber = false;
        const uint number = text.startsWith(u'#') ? text.mid(1).toUInt(&isNumber) : 0;
        return isNumber ? number : NoSpecies;
    };
    // The species in the order they are first met, column by column.
    std::vector<std::uint32_t> order;
    std::map<std::uint32_t, std::vector<int>> percents;
    const int columns = table_->columnCount();
    // A species met for the first time gets a row of zeros as wide as the table and its place in
    // the order. With 20 in column 0 and 10 in column 1 it still has one row, starting 20, 10.
    const auto add = [&](int column, const std::vector<EncounterChances::SpeciesTotal>& totals) {
        for (const EncounterChances::SpeciesTotal& total : totals) {
            auto [row, added] = percents.try_emplace(total.species, std::vector<int>(static_cast<std::size_t>(columns)));
            if (added)
                order.push_back(total.species);
            row->second[static_cast<std::size_t>(column)] += total.percent;
        }
    };
    // A kind of encounter whose rate is 0 is never met: its columns are left out.
    const auto met = [this](Section section) {
        const std::string rate = form_.text(EncounterChances::rateBox(section));
        // An empty rate and one of zeros only, such as "0" or "000", count as not met; "10" does,
        // as it has another character.
        return !rate.empty() && rate.find_first_not_of('0') != std::string::npos;
    };
    int column = 0;
    for (const EncounterChances::GrassColumn& grass : EncounterChances::grassColumns()) {
        // A column is hidden rather than removed, and the count goes on past it, so the later
        // columns keep their numbers.
        table_->setColumnHidden(column, !met(Section::Walking));
        if (met(Section::Walking))
            add(column, EncounterChances::totals(Section::Walking, grass.conditions, speciesOf));
        ++column;
    }
    for (const Section section : WaterSections) {
        table_->setColumnHidden(column, !met(section));
        if (met(section))
            add(column, EncounterChances::totals(section, {}, speciesOf));
        ++column;
    }

    table_->setRowCount(static_cast<int>(order.size()));
    for (int row = 0; row < static_cast<int>(order.size()); ++row) {
        const std::uint32_t species = order[static_cast<std::size_t>(row)];
        // The table owns the items given to it and deletes those they replace, so filling it again
        // leaks none.
        table_->setVerticalHeaderItem(row, new QTableWidgetItem(speciesName(species)));
        const std::vector<int>& values = percents[species];
        for (int at = 0; at < columns; ++at) {
            const int percent = values[static_cast<std::size_t>(at)];
            // A chance of 0 leaves the cell blank, so a figure stands only where the species can
            // be met.
            auto* cell = new QTableWidgetItem(percent == 0 ? QString() : QString::number(percent));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, at, cell);
        }
    }
}

void ChancesPanel::dockInto(QMainWindow& window, QMenu& before) {
    window.addDockWidget(Qt::RightDockWidgetArea, this);
    hide(); // off until the user asks for it in the View menu
    auto* view = new QMenu(QStringLiteral("&View"), &window);
    view->setObjectName(QStringLiteral("mnuView"));
    window.menuBar()->insertMenu(before.menuAction(), view);
    // Qt keeps this action's check mark in step with the dock's visibility, so closing the panel
    // by its own button also unticks the menu item.
    QAction* shown = toggleViewAction();
    shown->setObjectName(QStringLiteral("mnuChances"));
    shown->setText(QStringLiteral("&Chances"));
    view->addAction(shown);
}

} // namespace fernwick
