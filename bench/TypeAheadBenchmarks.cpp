#include "bench/TypeAheadBenchmarks.h"

#include "bench/BenchRun.h"
#include "bench/OpenedWindow.h"
#include "bench/WindowPainting.h"
#include "data/game/SpeciesTable.h"
#include "ui/surface/EditingSurface.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <array>
#include <benchmark/benchmark.h>
#include <string>

namespace fernwick {

namespace {

QString nameOf(SpeciesNumber species) {
    const std::string_view name = SpeciesTable::name(species);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The keys take turns, so that every key changes the box's text and entry:
// with the whole text selected, "p" completes to "Pidgey" (16) and "w" to
// "Wartortle" (8).
struct Completion {
    char key;
    int species;
};
constexpr std::array<Completion, 2> Completions{{{'p', 16}, {'w', 8}}};

// The widget that a key from the keyboard reaches, as the window hands it on:
// the open list while one holds the keyboard, else the focus widget.
QWidget* keyboardReceiver() {
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// Presses and releases the letter key. Sent by the program, the press first
// goes through the shortcut check, as a press from the keyboard does.
void typeKey(char letter) {
    const QString text(QChar::fromLatin1(letter));
    const int key = Qt::Key_A + (letter - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(keyboardReceiver(), &press);
    QCoreApplication::sendEvent(keyboardReceiver(), &release);
}

// The measured key, a function of its own for callgrind.
FERNWICK_BENCH_STEP void typeKeyStep(char letter) {
    typeKey(letter);
}

// Empty when the box shows the completion as the type-ahead leaves it: the
// entry's name, the typed letter unselected and the rest selected, the list open.
std::string whatIsNotCompleted(const QComboBox& box, const Completion& completion) {
    const QString name = nameOf(completion.species);
    const QLineEdit* edit = box.lineEdit();
    if (box.currentIndex() != completion.species || edit->text() != name)
        return "typing \"" + std::string(1, completion.key) + "\" left \"" +
               edit->text().toStdString() + "\" instead of \"" + name.toStdString() + "\"";
    if (edit->selectionStart() != 1 || edit->selectedText() != name.mid(1))
        return "the rest of the completed name is not selected";
    if (!box.view()->isVisible())
        return "the list is not shown";
    return {};
}

// The whole text selected before each key, outside the measured time, as the
// focus coming into the box leaves it.
void selectAllUnmeasured(benchmark::State& state, QComboBox& box) {
    state.PauseTiming();
    box.lineEdit()->selectAll();
    state.ResumeTiming();
}

void typeIntoWindow(benchmark::State& state) {
    const ArchiveFile archive;
    if (!archive.isReady()) {
        state.SkipWithError("no temporary folder for the archive");
        return;
    }
    OpenedWindow opened(archive);
    opened.select(ArchiveFile::RouteA); // the boxes take keys once a route is loaded
    auto* box = opened.window().findChild<QComboBox*>(controlName({ControlArray::cboPokeAll, 0}));
    std::string problem = opened.whatIsNotLoaded(archive, ArchiveFile::RouteA);
    opened.window().activateWindow();
    box->setFocus(Qt::TabFocusReason);
    WindowPainting::paintNow();
    if (problem.empty() && QApplication::focusWidget() != box)
        problem = "the species box did not get the focus";
    // The first key opens the list; every key after it finds it open.
    for (const Completion& completion : Completions) {
        if (!problem.empty())
            break;
        box->lineEdit()->selectAll();
        typeKey(completion.key);
        problem = whatIsNotCompleted(*box, completion);
    }
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        selectAllUnmeasured(state, *box);
        typeKeyStep(Completions[turn].key);
        turn = 1 - turn;
    }
}

// The entry and the selection of its name after the first letter.
FERNWICK_BENCH_STEP void setDirectlyStep(QComboBox& box, int species, qsizetype length) {
    box.setCurrentIndex(species);
    box.lineEdit()->setSelection(1, static_cast<int>(length) - 1);
}

// A combo box of the same kind, with the same list, shown; the text and the
// selection are set by the program.
void setDirectly(benchmark::State& state) {
    QStringList names;
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number)
        names.append(nameOf(number));
    QStringListModel list(names);
    QComboBox box;
    box.setEditable(true);
    box.setCompleter(nullptr);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setModel(&list);
    box.show();
    WindowPainting::paintNow();
    std::size_t turn = 0;
    for (auto _ : state) {
        selectAllUnmeasured(state, box);
        const int species = Completions[turn].species;
        setDirectlyStep(box, species, names[species].size());
        turn = 1 - turn;
    }
}

} // namespace

namespace TypeAheadBenchmarks {

void registerAll() {
    BenchRun::add(TypedKey, typeIntoWindow, benchmark::kMicrosecond);
    BenchRun::add(TypedKeyFloor, setDirectly, benchmark::kMicrosecond);
}

} // namespace TypeAheadBenchmarks

} // namespace fernwick
