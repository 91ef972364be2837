/*
 * Builds a page of species boxes from fixed tables and moves species numbers into and out of them.
 * A table row gives a list's size, captions and tooltip, and the constructor turns it into one
 * inner vector of boxes_. Every box offers the names in number order, so an entry's row is its
 * species number. showStored fills the boxes and keeps the numbers in stored_; values() reads the
 * boxes back, falling back on stored_ for text that matches no entry, and hasEdits compares the
 * two.
 */
#include "ui/surface/ExtraEncountersPage.h"

#include "data/formats/ExtraEncounters.h"
#include "data/game/SpeciesTable.h"
#include "editor/SpeciesText.h"
#include "ui/common/TypedKey.h"
#include "ui/surface/SpeciesNameIndex.h"
#include "ui/surface/SpeciesTypeAhead.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

#include <array>
#include <span>

namespace fernwick {

namespace {

// One list of a page: its name in the boxes' object names, its caption, how
// many species it holds, in how many columns its boxes stand, and when the
// game reads it.
struct ListLayout {
    const char* name;
    const char* caption;
    int size;
    int columns;
    // Read as UTF-8, while name and caption are read as Latin-1, so an accented letter belongs in
    // this field only.
    const char* when;
};

// The order of the rows is the list index used by boxes_, stored_ and boxCaption, and speciesOf
// must return its lists in the same order: common, uncommon, rare. The sizes must match the arrays
// there too, or fits() turns the lists away.
constexpr ListLayout HoneyTreeLists[] = {
    {"HoneyCommon", "Common", 6, 1,
     "The common species of a tree slathered with Honey. Diamond and Platinum read them from "
     "encdata_ex member 2, Pearl from member 5. The Pok\u00E9dex shows them at the honey trees' "
     "areas."},
    {"HoneyUncommon", "Uncommon", 6, 1,
     "The uncommon species of a tree slathered with Honey. Diamond and Platinum read them from "
     "encdata_ex member 3, Pearl from member 6. The Pok\u00E9dex shows them at the honey trees' "
     "areas."},
    {"HoneyRare", "Rare", 6, 1,
     "The rare species of a tree slathered with Honey. Diamond and Platinum read them from "
     "encdata_ex member 4, Pearl from member 7."},
};

constexpr ListLayout GreatMarshLists[] = {
    {"MarshBefore", "Before the National Dex", 32, 4,
     "Before the National Dex, during the Safari Game, walking slots 7 and 8 (5 % each) of the "
     "Great Marsh's areas (records 23 to 28) take the day's species from this list, which the "
     "binoculars of the lookout show (encdata_ex member 10). The Pok\u00E9dex shows them at the "
     "Great Marsh."},
    {"MarshAfter", "After the National Dex", 32, 4,
     "Once the National Dex is unlocked, during the Safari Game, walking slots 7 and 8 (5 % each) "
     "of the Great Marsh's areas (records 23 to 28) take the day's species from this list, which "
     "the binoculars of the lookout show (encdata_ex member 9). The Pok\u00E9dex shows them at the "
     "Great Marsh with the National Dex."},
};

constexpr ListLayout TrophyGardenLists[] = {
    {"TrophyDaily", "Daily species", 16, 2,
     "Once the National Dex is unlocked, walking slots 7 and 8 (5 % each) of the Trophy Garden "
     "(record 117) take the day's species from this list (encdata_ex member 8). The Pok\u00E9dex "
     "shows them at the Trophy Garden with the National Dex."},
};

constexpr ListLayout FeebasLists[] = {
    {"Feebas", "Feebas", 1, 1,
     "Fishing on the tiles of Mt. Coronet B1F (record 22) that encdata_ex member 1 lists gives "
     "this species (encdata_ex member 0); the tiles themselves are kept as they are. The "
     "Pok\u00E9dex shows it at Mt. Coronet."},
};

// The one place that ties a page to its table, so sizes, captions and boxes cannot disagree. A
// value outside the enumeration gives an empty span, and with it a page without lists.
std::span<const ListLayout> listsOf(ExtraPage page) {
    switch (page) {
    case ExtraPage::HoneyTrees:
        return HoneyTreeLists;
    case ExtraPage::GreatMarsh:
        return GreatMarshLists;
    case ExtraPage::TrophyGarden:
        return TrophyGardenLists;
    case ExtraPage::Feebas:
        return FeebasLists;
    }
    return {};
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// showLists writes this text into a box and values() compares the box with it again, so both must
// use the same function for a stored number to be recognised.
QString shownName(std::uint32_t species) {
    return QString::fromStdString(SpeciesText::shownName(species));
}

// The keys and clicks with which the user changes a species box's text or
// picks another entry.
bool changesBox(const QObject* watched, const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // matches() goes by the platform's own key bindings, so these shortcuts count whatever
        // keys they are on. The arrows and the Page keys step the entry of a closed box, and F4
        // opens its list.
        return TypedKey::codeOf(key).has_value() || key.matches(QKeySequence::Paste) ||
               key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo) ||
               key.matches(QKeySequence::Redo) || key.matches(QKeySequence::Delete) ||
               key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_PageUp ||
               key.key() == Qt::Key_PageDown || key.key() == Qt::Key_F4;
    }
    // The box's arrow; a click into its text field goes to the field.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return qobject_cast<const QComboBox*>(watched) != nullptr;
    case QEvent::Wheel:
        // The wheel over a closed box steps through its entries.
        return true;
    default:
        return false;
    }
}

} // namespace

QString ExtraEncountersPage::title(ExtraPage page) {
    const std::string_view title = extraPageTitle(page);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString ExtraEncountersPage::description(ExtraPage page) {
    switch (page) {
    case ExtraPage::HoneyTrees:
        return QStringLiteral(
            "What a tree slathered with Honey holds when the player comes back to it: a species "
            "of its common, uncommon or rare list. The game's code sets the levels.");
    case ExtraPage::GreatMarsh:
        return QStringLiteral(
            "The Great Marsh's species of the day: during the Safari Game they fill walking slots 7 "
            "and 8 of its six areas, from the first list before the National Dex and from the "
            "second after it. The game's code sets the levels.");
    case ExtraPage::TrophyGarden:
        return QStringLiteral(
            "The Trophy Garden's species of the day: after the National Dex one of them fills "
            "walking slots 7 and 8 of the garden. The game's code sets the levels.");
    case ExtraPage::Feebas:
        return QStringLiteral(
            "The species that bites on the fishing tiles of Mt. Coronet B1F that the game lists "
            "apart; the tiles themselves are kept as they are.");
    }
    return {};
}

std::vector<int> ExtraEncountersPage::listSizes(ExtraPage page) {
    std::vector<int> sizes;
    for (const ListLayout& list : listsOf(page))
        sizes.push_back(list.size);
    return sizes;
}

ExtraEncountersPage::ExtraEncountersPage(ExtraPage page, QWidget* parent)
    : QWidget(parent), page_(page) {
    // Needs page_, which the initializer list has set by now.
    createLists();
}

// Defined here because the header only declares SpeciesNameIndex, and the unique_ptr needs the
// complete type to delete it.
ExtraEncountersPage::~ExtraEncountersPage() = default;

void ExtraEncountersPage::createLists() {
    QStringList names;
    names.reserve(SpeciesTable::NameCount);
    // Starts at number 0 and skips none, so that row and species number stay equal. showLists and
    // values() cast one to the other; sorting or filtering this list would make them show and save
    // wrong species.
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number)
        names.append(fromUtf8(SpeciesTable::name(number)));
    speciesList_ = new QStringListModel(names, this);
    speciesNames_ = std::make_unique<SpeciesNameIndex>(names, SpeciesNameIndex::formerSpeciesNames());

    auto* page = new QVBoxLayout(this);
    auto* about = new QLabel(description(page_), this);
    about->setObjectName(QStringLiteral("lblExtraPage"));
    about->setWordWrap(true);
    page->addWidget(about);
    // The Great Marsh's two long lists stand one under the other, every
    // other page's lists side by side.
    auto* row = new QBoxLayout(page_ == ExtraPage::GreatMarsh ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    page->addLayout(row);
    page->addStretch(1);
    const std::span<const ListLayout> lists = listsOf(page_);
    for (std::size_t l = 0; l < lists.size(); ++l) {
        const ListLayout& list = lists[l];
        auto* frame = new QGroupBox(QString::fromLatin1(list.caption), this);
        frame->setObjectName(QStringLiteral("fr%1").arg(QString::fromLatin1(list.name)));
        frame->setToolTip(QString::fromUtf8(list.when));
        auto* grid = new QGridLayout(frame);
        // Rounds up, so a last column may be shorter: 32 species in 4 columns give (32 + 3) / 4 =
        // 8 rows, 6 in 1 column give 6.
        const int rows = (list.size + list.columns - 1) / list.columns;
        // The reference holds only while boxes_ does not grow, so nothing in the slot loop may add
        // another list.
        std::vector<QComboBox*>& boxes = boxes_.emplace_back();
        for (int slot = 0; slot < list.size; ++slot) {
            QComboBox* box = createSpeciesBox(frame);
            // Object names count slots from 0, the visible label and the caption from 1:
            // cboHoneyCommon(2) is labelled 3.
            box->setObjectName(
                QStringLiteral("cbo%1(%2)").arg(QString::fromLatin1(list.name)).arg(slot));
            // A screen reader names the box as its tooltip's first line does.
            box->setAccessibleName(boxCaption(page_, static_cast<int>(l), slot));
            box->setToolTip(boxCaption(page_, static_cast<int>(l), slot) + QStringLiteral("\n") +
                            QString::fromUtf8(list.when));
            auto* number = new QLabel(QString::number(slot + 1), frame);
            number->setBuddy(box);
            // Down each column first, as the game's list runs.
            const int column = slot / rows;
            // Each column of the list takes two grid columns, label and box. With 8 rows, slot 9
            // is in column 1, row 1: its label goes to grid column 2 and its box to grid column 3.
            grid->addWidget(number, slot % rows, 2 * column, Qt::AlignRight);
            grid->addWidget(box, slot % rows, 2 * column + 1);
            boxes.push_back(box);
        }
        frames_.push_back(frame);
        row->addWidget(frame, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    row->addStretch(1);
    // Tab goes down each list, list after list.
    QWidget* previous = nullptr;
    for (const auto& boxes : boxes_) {
        for (QComboBox* box : boxes) {
            if (previous != nullptr)
                QWidget::setTabOrder(previous, box);
            previous = box;
        }
    }
}

QComboBox* ExtraEncountersPage::createSpeciesBox(QWidget* frame) {
    auto* box = new QComboBox(frame);
    // The type-ahead gets this callback to ask whether the page is read-only; asking also raises
    // the refusal. It reads readOnly_ at each call, so setReadOnly needs no new installation.
    SpeciesTypeAhead::install(*box, *speciesList_, *speciesNames_, [this] {
        if (readOnly_)
            emit refusedWhileReadOnly();
        return readOnly_;
    });
    box->setMinimumContentsLength(10);
    box->setEditText(QString());
    // Both signals are needed, since values() looks at the text and at the entry: typing can
    // change the text alone. Picking an entry can change both, so speciesChanged may come twice
    // for one action.
    connect(box, &QComboBox::editTextChanged, this, &ExtraEncountersPage::speciesChanged);
    connect(box, &QComboBox::currentIndexChanged, this, &ExtraEncountersPage::speciesChanged);
    // After the type-ahead's filter, so that a read-only page sees each key first.
    box->installEventFilter(this);
    return box;
}

QGroupBox* ExtraEncountersPage::frame(int list) const {
    if (list < 0 || static_cast<std::size_t>(list) >= frames_.size())
        return nullptr;
    return frames_[static_cast<std::size_t>(list)];
}

QComboBox* ExtraEncountersPage::box(int list, int slot) const {
    if (list < 0 || static_cast<std::size_t>(list) >= boxes_.size())
        return nullptr;
    const auto& boxes = boxes_[static_cast<std::size_t>(list)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= boxes.size())
        return nullptr;
    return boxes[static_cast<std::size_t>(slot)];
}

// Looks the list up without a range check: the caller must pass a list the page has.
QString ExtraEncountersPage::boxCaption(ExtraPage page, int list, int slot) {
    const ListLayout& layout = listsOf(page)[static_cast<std::size_t>(list)];
    return QStringLiteral("%1, %2, slot %3")
        .arg(title(page), QString::fromLatin1(layout.caption))
        .arg(slot + 1);
}

// Guards showLists, which indexes boxes_ by the sizes of the lists it is given.
bool ExtraEncountersPage::fits(const Lists& lists) const {
    if (lists.size() != boxes_.size())
        return false;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        if (lists[l].size() != boxes_[l].size())
            return false;
    }
    return true;
}

void ExtraEncountersPage::showLists(const Lists& lists) {
    for (std::size_t l = 0; l < lists.size(); ++l) {
        for (std::size_t s = 0; s < lists[l].size(); ++s) {
            QComboBox& box = *boxes_[l][s];
            const std::uint32_t species = lists[l][s];
            if (SpeciesText::isKnown(species)) {
                // The number is the row. Each box set here can raise speciesChanged, so a listener
                // may see a page that is only partly filled.
                box.setCurrentIndex(static_cast<int>(species));
            } else {
                // The entry goes first, because dropping it empties the text field as well; in the
                // other order the number's text would be lost.
                box.setCurrentIndex(-1);
                box.setEditText(shownName(species));
            }
        }
    }
}

bool ExtraEncountersPage::showStored(const Lists& lists) {
    if (!fits(lists))
        return false;
    // Set before the boxes are filled, so that listeners to speciesChanged already compare with
    // the new values.
    stored_ = lists;
    showLists(lists);
    return true;
}

bool ExtraEncountersPage::showValues(const Lists& lists) {
    // Without stored values there is nothing to measure the shown ones against, so a cleared page
    // refuses them.
    if (!fits(lists) || stored_.empty())
        return false;
    showLists(lists);
    return true;
}

void ExtraEncountersPage::clear() {
    // Goes first: emptying the boxes raises speciesChanged, and with nothing stored hasEdits
    // already answers false.
    stored_.clear();
    for (const auto& boxes : boxes_) {
        for (QComboBox* box : boxes) {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
    }
}

// Tries each box in three steps: its selected entry, the stored number it still shows, then the
// name as typed. A box that fails all three adds a problem and a 0, so each list keeps its full
// length and its slots stay in place.
ExtraEncountersPage::Read ExtraEncountersPage::values() const {
    Read read;
    for (std::size_t l = 0; l < boxes_.size(); ++l) {
        std::vector<std::uint32_t>& values = read.lists.emplace_back();
        for (std::size_t s = 0; s < boxes_[l].size(); ++s) {
            const QComboBox& box = *boxes_[l][s];
            const QString text = box.currentText();
            const int entry = box.currentIndex();
            // The bounds matter after clear(), when stored_ is empty but the boxes remain. This is
            // how a number without a name survives: a stored 512 shown as "#512" is read back as
            // 512.
            const bool storedShown = l < stored_.size() && s < stored_[l].size() &&
                                     text == shownName(stored_[l][s]);
            // The text is checked too because typing can leave the old entry selected: with row 25
            // current and other text in the field, 25 is no longer what the box says.
            if (entry >= 0 && box.itemText(entry) == text) {
                values.push_back(static_cast<std::uint32_t>(entry));
            } else if (storedShown) {
                values.push_back(stored_[l][s]);
            } else {
                // A name typed in other letters still names its species.
                const std::optional<SpeciesNumber> named = SpeciesText::fromText(text.toStdString());
                if (named) {
                    values.push_back(static_cast<std::uint32_t>(*named));
                    continue;
                }
                // Only a placeholder; callers must look at problems before they use the lists.
                values.push_back(0);
                const QString where = boxCaption(page_, static_cast<int>(l), static_cast<int>(s));
                read.problems << (text.isEmpty()
                                      ? QStringLiteral("%1: no species is chosen.").arg(where)
                                      : QStringLiteral("%1: \u201C%2\u201D is not a species name.")
                                            .arg(where, text));
            }
        }
    }
    return read;
}

bool ExtraEncountersPage::hasEdits() const {
    // The empty boxes of a cleared page each report a problem, which would otherwise count as
    // edits.
    if (stored_.empty())
        return false;
    const Read read = values();
    // Problems are asked for separately because of the placeholder: where 0 is stored, a box with
    // an unreadable name also gives 0 and the lists would look equal.
    return !read.problems.isEmpty() || read.lists != stored_;
}

void ExtraEncountersPage::takeValuesAsStored() {
    // Meant for when values() reports no problems, as a placeholder 0 would be taken as stored
    // too.
    stored_ = values().lists;
}

void ExtraEncountersPage::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    for (const auto& boxes : boxes_) {
        // This stops typing in the field but leaves its text selectable; entry changes by key,
        // arrow or wheel are stopped in eventFilter.
        for (QComboBox* box : boxes)
            box->lineEdit()->setReadOnly(readOnly);
    }
}

bool ExtraEncountersPage::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QComboBox*>(watched);
    if (box == nullptr)
        return QWidget::eventFilter(watched, event);
    if (readOnly_ && changesBox(watched, *event)) {
        // A wheel turn is swallowed without the signal, so scrolling across a box raises no
        // refusal.
        if (event->type() != QEvent::Wheel)
            emit refusedWhileReadOnly();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Takes the array's length from its type, so lists of 6, 16 and 32 species share it.
template <std::size_t N>
std::vector<std::uint32_t> asList(const std::array<std::uint32_t, N>& species) {
    return {species.begin(), species.end()};
}

} // namespace

ExtraEncountersPage::Lists ExtraEncountersPage::speciesOf(ExtraPage page, const ExtraEncounters& values) {
    switch (page) {
    case ExtraPage::HoneyTrees:
        return {asList(values.honeyCommon), asList(values.honeyUncommon), asList(values.honeyRare)};
    case ExtraPage::GreatMarsh:
        return {asList(values.marshBefore), asList(values.marshAfter)};
    case ExtraPage::TrophyGarden:
        return {asList(values.trophyGarden)};
    case ExtraPage::Feebas:
        // The inner braces make a list holding this one number, not a list of that length.
        return {{values.feebas}};
    }
    return {};
}

} // namespace fernwick
