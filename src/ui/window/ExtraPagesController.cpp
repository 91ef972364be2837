/*
 * Runs the pages of extra encounters that follow the routes in the list: shows one over the pane,
 * and saves, reverts, copies and pastes it. show reads the file through record_ and fills the
 * page; save takes the boxes back through record_ and shows what the file then holds. shownRow_
 * says which page is up, negative for none, and the commands and the focus handling depend on it.
 * show, leave and fileClosed drop edits without asking, so mayLeave has to be called first
 * wherever edits should survive. fileChanged has to follow a change of file, to set which rows and
 * commands can be used.
 */
#include "ui/window/ExtraPagesController.h"

#include "data/game/RouteTable.h"
#include "editor/ExtraPageClipboard.h"
#include "editor/SpeciesText.h"
#include "ui/common/FileNameBytes.h"
#include "ui/common/PlainText.h"
#include "ui/dialogs/GameQuestion.h"
#include "ui/dialogs/SaveConflictQuestion.h"
#include "ui/dialogs/UnsavedQuestion.h"
#include "ui/common/RouteListRows.h"
#include "ui/window/PokedexAfterSave.h"
#include "ui/window/StatusMessages.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>

#include <algorithm>

namespace fernwick {

namespace {

using Lists = ExtraEncountersPage::Lists;

template <std::size_t N>
void fromList(const std::vector<std::uint32_t>& list, std::array<std::uint32_t, N>& species) {
    // The shorter of the two sets the count: two numbers into an array of three leave the third as
    // it was, and numbers past the array's end are dropped.
    std::copy_n(list.begin(), std::min(N, list.size()), species.begin());
}

// The page's first list in ExtraEncountersRecord::List, its lists following.
int firstListOf(ExtraPage page) {
    using List = ExtraEncountersRecord::List;
    // Taking this away from a record's list number gives the list's number on its page, so
    // MarshBefore becomes 0 and the list after it 1. That holds only while a page's lists stand
    // next to each other in the enumeration.
    switch (page) {
    case ExtraPage::HoneyTrees:
        return static_cast<int>(List::HoneyCommon);
    case ExtraPage::GreatMarsh:
        return static_cast<int>(List::MarshBefore);
    case ExtraPage::TrophyGarden:
        return static_cast<int>(List::TrophyGarden);
    case ExtraPage::Feebas:
        return static_cast<int>(List::Feebas);
    }
    return 0;
}

// One line per slot both changed: "Trophy Garden (daily), Daily, slot 1: Mew in the file, Pikachu here".
QString conflictDetails(const ExtraEncountersPage& page, const ExtraEncountersRecord::Conflict& conflict) {
    QString details;
    for (const ExtraEncountersRecord::Conflict::Slot& slot : conflict.bothChanged()) {
        // Every slot is taken to be on the shown page, which holds because save changes no other
        // page's lists.
        const int list = static_cast<int>(slot.list) - firstListOf(page.page());
        details += QStringLiteral("%1: %2 in the file, %3 here\n")
                       .arg(ExtraEncountersPage::boxCaption(page.page(), list, static_cast<int>(slot.slot)), QString::fromStdString(SpeciesText::shownName(slot.inFile)),
                            QString::fromStdString(SpeciesText::shownName(slot.inValues)));
    }
    return details;
}

// `values` with the page's lists in place of their own.
ExtraEncounters withLists(ExtraPage page, const Lists& lists, ExtraEncounters values) {
    // `values` is a copy, so what the caller passed stays as it was. The lists have to come in the
    // page's own order and number, as they are reached by index without a check.
    switch (page) {
    case ExtraPage::HoneyTrees:
        fromList(lists[0], values.honeyCommon);
        fromList(lists[1], values.honeyUncommon);
        fromList(lists[2], values.honeyRare);
        break;
    case ExtraPage::GreatMarsh:
        fromList(lists[0], values.marshBefore);
        fromList(lists[1], values.marshAfter);
        break;
    case ExtraPage::TrophyGarden:
        fromList(lists[0], values.trophyGarden);
        break;
    case ExtraPage::Feebas:
        // Feebas is a single number rather than an array, so the page's one list must hold at
        // least one species.
        values.feebas = lists[0][0];
        break;
    }
    return values;
}

// The page's object in Copy and Paste, and its lists' keys.
const char* jsonPage(ExtraPage page) {
    switch (page) {
    case ExtraPage::HoneyTrees:
        return "honey_trees";
    case ExtraPage::GreatMarsh:
        return "great_marsh";
    case ExtraPage::TrophyGarden:
        return "trophy_garden";
    case ExtraPage::Feebas:
        return "feebas";
    }
    return "";
}

std::vector<ExtraPageClipboard::List> jsonLists(ExtraPage page, const Lists& lists) {
    // Indexed by the page's number, so the rows have to follow the order of ExtraPage, and the
    // keys in a row the order of that page's lists. The keys are part of the copied text: renaming
    // one changes what paste looks for.
    static const std::array<std::vector<std::string>, ExtraPageCount> Keys = {{
        {"common", "uncommon", "rare"},
        {"before_national_dex", "after_national_dex"},
        {"daily_encounters"},
        {"species"},
    }};
    const std::vector<std::string>& keys = Keys[static_cast<std::size_t>(page)];
    std::vector<ExtraPageClipboard::List> named;
    for (std::size_t l = 0; l < keys.size() && l < lists.size(); ++l)
        named.push_back({keys[l], lists[l]});
    return named;
}

QString toolTipOf(ExtraPage page) {
    return QStringLiteral("%1\n%2\nIn arc/encdata_ex.narc of the ROM, or a bare encdata_ex.narc.")
        .arg(ExtraEncountersPage::title(page), ExtraEncountersPage::description(page));
}

void setEnabled(QListWidgetItem& item, bool enabled) {
    // Only the enabled flag is switched; the item's other flags stay. A disabled row cannot be
    // picked by the user.
    item.setFlags(enabled ? item.flags() | Qt::ItemIsEnabled : item.flags() & ~Qt::ItemIsEnabled);
}

} // namespace

ExtraPagesController::ExtraPagesController(QListWidget& list, QWidget& pane, FileAccess& files,
                                           OpenedArchive& file, PokedexAfterSave& pokedex,
                                           StatusMessages& status, Commands commands, QWidget& window)
    : QObject(&window), list_(list), pane_(pane), file_(file), pokedex_(pokedex), status_(status),
      commands_(commands), window_(window), record_(files) {
    // The rows are added in the order of the pages' numbers, and a page is later found as its row
    // less RouteTable::RowCount. The list must therefore already hold the route rows, and nothing
    // else, when this runs.
    for (int page = 0; page < ExtraPageCount; ++page) {
        const auto kind = static_cast<ExtraPage>(page);
        RouteListRows::addPage(list_, ExtraEncountersPage::title(kind), toolTipOf(kind));
    }
    // The pane is watched for its resizing and the filter box for Shift+Tab; show adds the last
    // box of each page it shows.
    pane_.installEventFilter(this);
    if (QWidget* filter = window_.findChild<QWidget*>(QStringLiteral("txtFilter")))
        filter->installEventFilter(this);
}

// The pages not in the area have no parent to delete them.
ExtraPagesController::~ExtraPagesController() {
    // Taking the page out of the scroller makes it parentless like the others, so the loop below
    // deletes them all alike. A page already destroyed along with its parent has a null QPointer,
    // and deleting null does nothing.
    if (scroller_)
        scroller_->takeWidget();
    for (const QPointer<ExtraEncountersPage>& page : pages_)
        delete page.data();
}

ExtraPagesController::BareOpen ExtraPagesController::openBare(FileAccess& files, QWidget& window,
                                                             const QString& path) {
    // `named` tells the caller which kind of nothing it got: false means the file name is not one
    // of these, while true without a file means that the question was dismissed or the reading
    // failed, which has been reported here.
    BareOpen opened;
    const std::filesystem::path file = FileNameBytes::toPath(path);
    // The name is handed on as UTF-8 bytes, so it does not depend on the system's own encoding of
    // file names.
    const std::u8string name = file.filename().u8string();
    opened.named = ExtraEncountersFile::isFileName(
        std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    if (!opened.named)
        return opened;
    // The name says no game.
    const std::optional<DsGame> game = GameQuestion::ask(&window, path);
    if (!game)
        return opened;
    try {
        opened.file = ExtraEncountersRecord(files).openBare(file, *game);
    } catch (const RouteError& error) {
        PlainText::warn(&window, QString::fromUtf8(error.what()));
    }
    return opened;
}

QString ExtraPagesController::bareFileText(const EncounterFile& file) {
    if (!ExtraEncountersRecord::isBare(file))
        return {};
    const std::string_view game = file.gameName();
    return QStringLiteral("the extra encounters (encdata_ex) of %1")
        .arg(QString::fromUtf8(game.data(), static_cast<qsizetype>(game.size())));
}

bool ExtraPagesController::isPageRow(int row) {
    return row >= RouteTable::RowCount && row < RouteTable::RowCount + ExtraPageCount;
}

ExtraPage ExtraPagesController::shownKind() const {
    // Has a meaning only while a page is shown; callers test shownRow_ or shownPage first.
    return static_cast<ExtraPage>(shownRow_ - RouteTable::RowCount);
}

ExtraEncountersPage* ExtraPagesController::shownPage() const {
    // show sets shownRow_ only after page() has made the page, so a row that is not negative has
    // its page in pages_.
    return shownRow_ < 0 ? nullptr : pages_[static_cast<std::size_t>(shownKind())];
}

QString ExtraPagesController::shownTitle() const {
    return shownRow_ < 0 ? QString() : ExtraEncountersPage::title(shownKind());
}

bool ExtraPagesController::hasEdits() const {
    const ExtraEncountersPage* page = shownPage();
    return page != nullptr && page->hasEdits();
}

QString ExtraPagesController::fileName() const {
    return QFileInfo(FileNameBytes::fromPath(file_.path)).fileName();
}

// Makes a page when it is first asked for and keeps it for later. The scroller is made with the
// first page, so it is null until then. A new page takes its read-only state from readOnly_,
// because fileChanged reaches only the pages that exist.
ExtraEncountersPage& ExtraPagesController::page(ExtraPage kind) {
    QPointer<ExtraEncountersPage>& page = pages_[static_cast<std::size_t>(kind)];
    if (page == nullptr) {
        if (scroller_ == nullptr) {
            scroller_ = new QScrollArea(&pane_);
            scroller_->setObjectName(QStringLiteral("scrExtraPage"));
            scroller_->setWidgetResizable(true);
            scroller_->setFrameShape(QFrame::NoFrame);
            scroller_->hide();
        }
        page = new ExtraEncountersPage(kind);
        page->setObjectName(QStringLiteral("picExtraPage%1").arg(static_cast<int>(kind)));
        page->setReadOnly(readOnly_);
        connect(page, &ExtraEncountersPage::speciesChanged, this, [this] {
            // hadEdits_ holds the state last announced, so changed goes out when it flips and not
            // for each species: the first edit announces it, a second does not, and taking both
            // back does again.
            if (hasEdits() != hadEdits_) {
                hadEdits_ = !hadEdits_;
                emit changed();
            }
        });
        connect(page, &ExtraEncountersPage::refusedWhileReadOnly, this, [this] {
            status_.say(QStringLiteral("%1 is read-only: its encounters can be looked at, not changed. "
                                       "File \u203A Save As\u2026 makes a copy to edit.")
                            .arg(fileName()));
        });
    }
    return *page;
}

bool ExtraPagesController::eventFilter(QObject* watched, QEvent* event) {
    // The scroller lies over the pane and its geometry is set by hand, here and in show, so it has
    // to follow each resize.
    if (watched == &pane_ && event->type() == QEvent::Resize && scroller_ != nullptr)
        scroller_->setGeometry(pane_.rect());
    if (event->type() == QEvent::KeyPress && shownRow_ >= 0) {
        // The route surface under the page keeps its place in the window's
        // focus chain: Tab from the page's last box goes round to the filter,
        // and Shift+Tab from the filter back to that box, past it.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is let through because Shift+Tab arrives as Backtab with Shift held. Ctrl, Alt and
        // the rest leave the key to its usual handling.
        const bool plain = (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        QWidget* filter = window_.findChild<QWidget*>(QStringLiteral("txtFilter"));
        QWidget* last = lastBox();
        if (plain && filter != nullptr && last != nullptr && filter->isEnabled() && filter->isVisible()) {
            // Boxes of pages shown earlier still have this filter installed, so the box must also
            // be the last of the page shown now. Returning true swallows the key; otherwise Qt
            // would move the focus once more.
            if (watched == last && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
                filter->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (watched == filter && key->key() == Qt::Key_Backtab) {
                last->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QWidget* ExtraPagesController::lastBox() const {
    const ExtraEncountersPage* shown = shownPage();
    if (shown == nullptr)
        return nullptr;
    const std::vector<int> sizes = ExtraEncountersPage::listSizes(shown->page());
    // The last slot of the last list: lists of 3 and 2 slots give box(1, 1). Each page needs at
    // least one list, and its last list at least one slot.
    return shown->box(static_cast<int>(sizes.size()) - 1, sizes.back() - 1);
}

// Save and Paste need a file that can be written. Revert and Copy leave the file as it is and stay
// available when it is read-only.
void ExtraPagesController::enableCommands(bool shown) {
    commands_.save->setEnabled(shown && !readOnly_);
    commands_.revert->setEnabled(shown);
    commands_.copy->setEnabled(shown);
    commands_.paste->setEnabled(shown && !readOnly_);
}

void ExtraPagesController::warn(const QString& message) {
    PlainText::warn(&window_, message);
}

void ExtraPagesController::fileChanged(bool readOnly) {
    readOnly_ = readOnly;
    for (const QPointer<ExtraEncountersPage>& page : pages_) {
        if (page)
            page->setReadOnly(readOnly);
    }
    // A bare file holds either the routes or the extra encounters.
    const bool bareExtra = ExtraEncountersRecord::isBare(file_);
    // Three cases follow: a bare file of extra encounters enables only the page rows, any other
    // archive only the route rows, and any other kind of file both.
    const bool routesOnly = file_.kind == EncounterFile::Kind::Archive && !bareExtra;
    for (int row = 0; row < list_.count(); ++row)
        setEnabled(*list_.item(row), isPageRow(row) ? !routesOnly : !bareExtra);
    // readOnly_ may have changed under the page being shown, and Save and Paste depend on it.
    if (shownRow_ >= 0)
        enableCommands(true);
}

void ExtraPagesController::fileClosed() {
    // Any edits go with the page. Afterwards every row is enabled again, as no file limits them.
    leave();
    for (int row = 0; row < list_.count(); ++row)
        setEnabled(*list_.item(row), true);
}

// Returns true only when the page is up. False means either that the row is not a page's, with
// nothing touched, or that loading failed, with the earlier page already gone and its edits
// dropped.
bool ExtraPagesController::show(int row) {
    if (!isPageRow(row))
        return false;
    const auto kind = static_cast<ExtraPage>(row - RouteTable::RowCount);
    const QString title = ExtraEncountersPage::title(kind);
    // Leaving comes first, so shownRow_ is negative while the boxes are filled: signals sent
    // meanwhile find no shown page and are not taken for edits.
    leave();
    try {
        const ExtraEncounters& values = record_.load(file_);
        page(kind).showStored(ExtraEncountersPage::speciesOf(kind, values));
    } catch (const RouteError& error) {
        status_.say(QStringLiteral("Could not load %1").arg(title));
        warn(QString::fromUtf8(error.what()));
        return false;
    }
    // Set only once the load has succeeded, so a failed one leaves no page counted as shown.
    shownRow_ = row;
    hadEdits_ = false;
    ExtraEncountersPage& shown = *pages_[static_cast<std::size_t>(kind)];
    // QScrollArea deletes the widget it holds when given another, which would destroy a page that
    // is to be used again.
    scroller_->takeWidget(); // the page shown before, kept in pages_
    scroller_->setWidget(&shown);
    scroller_->setGeometry(pane_.rect());
    scroller_->show();
    // The route surface shares the pane, so the scroller has to be put on top of it.
    scroller_->raise();
    // Tab goes from the list down the page's lists, one after the other.
    QWidget* previous = &list_;
    const std::vector<int> sizes = ExtraEncountersPage::listSizes(kind);
    for (int list = 0; list < static_cast<int>(sizes.size()); ++list) {
        for (int slot = 0; slot < sizes[static_cast<std::size_t>(list)]; ++slot) {
            QWidget::setTabOrder(previous, shown.box(list, slot));
            previous = shown.box(list, slot);
        }
    }
    // Showing a page again installs the filter again; Qt keeps one installation per object, so a
    // key is still handled once.
    previous->installEventFilter(this); // Tab from the last box goes round to the filter
    enableCommands(true);
    status_.say(QStringLiteral("Loaded %1 from %2").arg(title, fileName()));
    emit changed();
    return true;
}

void ExtraPagesController::leave() {
    if (shownRow_ < 0)
        return;
    // The page is cleared before shownRow_ is reset, because shownPage finds it through that
    // number.
    shownPage()->clear();
    scroller_->hide();
    shownRow_ = -1;
    hadEdits_ = false;
    emit changed();
}

bool ExtraPagesController::mayLeave() {
    if (!hasEdits())
        return true;
    switch (UnsavedQuestion::ask(&window_, shownTitle(), readOnly_)) {
    case UnsavedQuestion::Answer::Save:
        // A save that fails or is cancelled gives false, so the user stays on the page with the
        // edits still there. Discard only permits the leaving; the edits go when the caller leaves
        // or shows another page.
        return save();
    case UnsavedQuestion::Answer::Discard:
        return true;
    case UnsavedQuestion::Answer::Cancel:
        break;
    }
    return false;
}

// Returns true only when the record's save went through, even if no byte had to change. Boxes that
// cannot be read stop it before the file is touched.
bool ExtraPagesController::save() {
    ExtraEncountersPage* shown = shownPage();
    if (shown == nullptr || readOnly_)
        return false;
    const ExtraPage kind = shownKind();
    const QString title = shownTitle();
    const ExtraEncountersPage::Read read = shown->values();
    if (!read.problems.isEmpty()) {
        status_.say(QStringLiteral("%1 was not saved").arg(title));
        warn(QStringLiteral("Could not save %1 to \u201C%2\u201D:\n%3\nNothing was written.")
                 .arg(title, QDir::toNativeSeparators(FileNameBytes::fromPath(file_.path)),
                      read.problems.join(u'\n')));
        return false;
    }
    SaveOutcome outcome;
    try {
        // Starting from the stored values and replacing just this page's lists keeps the other
        // pages' species as they were loaded.
        const ExtraEncounters values = withLists(kind, read.lists, record_.stored());
        try {
            // A conflict is caught by itself, inside, because the user can settle it. An error
            // from the second, overwriting save still reaches the outer handler.
            outcome = record_.save(values, file_, pokedex_.forSave());
        } catch (const ExtraEncountersRecord::Conflict& conflict) {
            SaveConflictQuestion question(&window_, title);
            switch (question.ask(conflictDetails(*shown, conflict), QStringLiteral("page"))) {
            case SaveQuestions::Answer::Overwrite:
                outcome = record_.save(values, file_, pokedex_.forSave(),
                                       ExtraEncountersRecord::OnConflict::Overwrite);
                break;
            case SaveQuestions::Answer::Reload:
                // show takes the row by value, so leave resetting shownRow_ does not disturb it.
                // The result is false even after a good reload, as nothing was saved.
                if (show(shownRow_))
                    status_.say(QStringLiteral("Reloaded %1 as %2 holds it now; your changes to it were "
                                               "dropped")
                                    .arg(title, fileName()));
                return false;
            case SaveQuestions::Answer::Cancel:
                status_.say(QStringLiteral("%1 was not saved").arg(title));
                return false;
            }
        }
    } catch (const RouteError& error) {
        status_.say(QStringLiteral("%1 was not saved").arg(title));
        warn(QString::fromUtf8(error.what()));
        return false;
    }
    // What the file holds now: the user's species, and another program's
    // changes to the others.
    const Lists now = ExtraEncountersPage::speciesOf(kind, record_.stored());
    // Counts the slots where the file now differs from the boxes as they were read for this save:
    // 25, 63 in the boxes and 25, 54 in the file make 1.
    int kept = 0;
    for (std::size_t l = 0; l < now.size(); ++l) {
        for (std::size_t s = 0; s < now[l].size(); ++s)
            kept += now[l][s] != read.lists[l][s] ? 1 : 0;
    }
    shown->showStored(now);
    hadEdits_ = false;
    const std::size_t written = record_.bytesLastWritten();
    QString said = QStringLiteral("Saved %1: %2").arg(title,
        written == 0 ? QStringLiteral("nothing had changed, no byte written")
                     : QStringLiteral("%1 %2 written").arg(written).arg(written == 1 ? "byte" : "bytes"));
    // These parts are added to the same message because a further say would be a second one:
    // "Saved" with the byte count first, then the species kept, then what pokedex_ reports, if
    // anything.
    if (kept > 0)
        said += QStringLiteral(". Another program had changed %1 other species since the load; %2 kept and "
                               "shown now")
                    .arg(kept)
                    .arg(kept == 1 ? QStringLiteral("it was") : QStringLiteral("they were"));
    const QString pokedex = pokedex_.statusAfter(outcome);
    if (!pokedex.isEmpty())
        said += QStringLiteral("; ") + pokedex;
    status_.say(said);
    emit changed();
    return true;
}

void ExtraPagesController::revert() {
    if (shownRow_ < 0)
        return;
    const QString title = shownTitle();
    // Loads the page from the file again without asking about its edits. show has set its own
    // message, which this one follows; if it fails, it has already told the user why.
    if (show(shownRow_))
        status_.say(QStringLiteral("Reverted %1 to what %2 holds").arg(title, fileName()));
}

void ExtraPagesController::copy() {
    const ExtraEncountersPage* shown = shownPage();
    if (shown == nullptr)
        return;
    // Copies what the boxes show, unsaved edits included. One unreadable box stops the whole copy
    // and leaves the clipboard alone.
    const ExtraEncountersPage::Read read = shown->values();
    if (!read.problems.isEmpty()) {
        status_.say(QStringLiteral("Could not copy %1").arg(shownTitle()));
        warn(QStringLiteral("Could not copy %1:\n%2").arg(shownTitle(), read.problems.join(u'\n')));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        ExtraPageClipboard::write(jsonPage(shownKind()), jsonLists(shownKind(), read.lists))));
    status_.say(QStringLiteral("Copied %1 to the clipboard as JSON").arg(shownTitle()));
}

void ExtraPagesController::paste() {
    ExtraEncountersPage* shown = shownPage();
    if (shown == nullptr || readOnly_)
        return;
    const ExtraPage kind = shownKind();
    const QString title = shownTitle();
    // The clipboard text is read against this page's own name and keys, together with its stored
    // lists.
    const ExtraPageClipboard::Read read =
        ExtraPageClipboard::read(QGuiApplication::clipboard()->text().toStdString(), jsonPage(kind),
                                  jsonLists(kind, shown->stored()));
    // It is all or nothing: a single mistake is enough to leave every box as it was.
    if (!read.mistakes.empty()) {
        QStringList lines;
        for (const std::string& mistake : read.mistakes)
            lines << QString::fromStdString(mistake);
        status_.say(QStringLiteral("Could not paste into %1").arg(title));
        warn(QStringLiteral("The clipboard holds nothing that can go into %1:\n%2\nNothing was changed.")
                 .arg(title, lines.join(u'\n')));
        return;
    }
    Lists lists;
    for (const ExtraPageClipboard::List& list : read.lists)
        lists.push_back(list.species);
    // The lists go into the boxes only. The file changes when the page is saved, and until then
    // revert brings back what it holds.
    shown->showValues(lists);
    status_.say(QStringLiteral("Pasted into %1; Save Route writes it").arg(title));
}

} // namespace fernwick
