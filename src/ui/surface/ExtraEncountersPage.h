// A page of the wild encounters that no route record holds: the honey trees,
// the Great Marsh's and the Trophy Garden's species of the day and the Feebas
// of Mt. Coronet B1F. Each list is a frame of species boxes, laid out as the
// game uses it, with the species type-ahead of the route's boxes; each frame
// and box tells on hovering when the game reads the list and which slots of
// which route it fills. The page takes and gives its values as one array of
// species numbers per list.
#pragma once

#include "editor/ExtraPageNames.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QStringListModel;

namespace fernwick {

struct ExtraEncounters;
class SpeciesNameIndex;


class ExtraEncountersPage final : public QWidget {
    Q_OBJECT
public:
    // The species of each list, in the list's order, as the file stores them.
    using Lists = std::vector<std::vector<std::uint32_t>>;

    // The page starts empty: every box without text and no entry selected.
    explicit ExtraEncountersPage(ExtraPage page, QWidget* parent = nullptr);
    ~ExtraEncountersPage() override;

    // "Honey trees", "Great Marsh (daily)", "Trophy Garden (daily)",
    // "Mt. Coronet B1F (Feebas)": the page's row in the route list.
    [[nodiscard]] static QString title(ExtraPage page);
    // What the page holds and when the game reads it, a few sentences.
    [[nodiscard]] static QString description(ExtraPage page);
    // How many species each of the page's lists holds: honey trees 6, 6, 6; the
    // Great Marsh 32 before and 32 after the National Dex; the Trophy Garden
    // 16; Feebas 1.
    [[nodiscard]] static std::vector<int> listSizes(ExtraPage page);

    [[nodiscard]] ExtraPage page() const { return page_; }
    // The frame of a list, and the box of one of its slots (from 0); nullptr
    // for a list or slot the page does not have.
    [[nodiscard]] QGroupBox* frame(int list) const;
    [[nodiscard]] QComboBox* box(int list, int slot) const;
    // "Honey trees, Common, slot 3" for the slot from 0.
    [[nodiscard]] static QString boxCaption(ExtraPage page, int list, int slot);
    // The page's lists as `values` hold them, in the page's order.
    [[nodiscard]] static Lists speciesOf(ExtraPage page, const ExtraEncounters& values);

    // Shows the lists as the file holds them: what the boxes are compared
    // with from now on. A number that names no species shows as "#512" and is
    // kept while its box shows it. Lists of other sizes than listSizes() are
    // not shown (false).
    bool showStored(const Lists& lists);
    // Shows other values (a paste) while the stored ones stay what the boxes
    // are compared with: those that differ are unsaved edits. False, with
    // nothing changed, for lists of other sizes.
    bool showValues(const Lists& lists);
    // Every box empty, nothing stored.
    void clear();

    // The species each box names: its entry, or the number it was shown with
    // while it still shows that number; and, one line each, the boxes that
    // name none ("Honey trees, Common, slot 3: “Pika” is not a species name.").
    struct Read {
        Lists lists;
        QStringList problems;
    };
    [[nodiscard]] Read values() const;
    [[nodiscard]] const Lists& stored() const { return stored_; }
    // True when a box would save another value than the one stored, or names
    // no species.
    [[nodiscard]] bool hasEdits() const;
    // After a save: the values the boxes name are what the file holds now.
    void takeValuesAsStored();

    // A read-only page shows its boxes as they are, text selectable, but
    // refuses every change by the user (typing, pasting, cutting, picking
    // another entry by the keyboard, the mouse or the wheel) and raises
    // refusedWhileReadOnly; the program still sets the boxes.
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool isReadOnly() const { return readOnly_; }

signals:
    // A box's text or entry changed, by the user or by the program.
    void speciesChanged();
    // The user tried to change a box of a read-only page.
    void refusedWhileReadOnly();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLists();
    QComboBox* createSpeciesBox(QWidget* frame);
    [[nodiscard]] bool fits(const Lists& lists) const;
    void showLists(const Lists& lists);

    ExtraPage page_;
    QStringListModel* speciesList_ = nullptr; // the one list every box shows
    std::unique_ptr<SpeciesNameIndex> speciesNames_;
    std::vector<QGroupBox*> frames_;
    std::vector<std::vector<QComboBox*>> boxes_;
    Lists stored_;
    bool readOnly_ = false;
};

} // namespace fernwick
