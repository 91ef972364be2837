// The main window's pages of the encounters no route record holds (encdata_ex):
// their rows after the routes' in the route list, the page shown over the
// viewport in place of the editing surface when its row is selected, and what
// the window's commands do while one is shown: Save (the changed species in
// one transaction, with the Pokédex when a ROM's save rebuilds it), Revert,
// Copy and Paste, the question about unsaved edits, a read-only file.
#pragma once

#include "editor/ExtraEncountersRecord.h"
#include "ui/surface/ExtraEncountersPage.h"

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QListWidget;
class QWidget;

namespace fernwick {

class PokedexAfterSave;
class StatusMessages;

class ExtraPagesController final : public QObject {
    Q_OBJECT
public:
    // The window's commands that a shown page enables and answers.
    struct Commands {
        QAction* save = nullptr;
        QAction* revert = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
    };

    // Adds the page rows to the filled route list; a page is shown over
    // `pane`, as large as it. `file` is the window's file in use, which every
    // load and save reads and brings up to date.
    ExtraPagesController(QListWidget& list, QWidget& pane, FileAccess& files, OpenedArchive& file,
                         PokedexAfterSave& pokedex, StatusMessages& status, Commands commands,
                         QWidget& window);
    ~ExtraPagesController() override;

    // A file Open refused as an archive of routes, opened again as a bare
    // encdata_ex.narc when it is so named: its game asked (Cancel gives no
    // file) and its shape checked, with a warning over `window` when it is
    // refused. `named` is false, and nothing asked, for another name.
    struct BareOpen {
        bool named = false;
        std::optional<OpenedArchive> file;
    };
    [[nodiscard]] static BareOpen openBare(FileAccess& files, QWidget& window, const QString& path);
    // "the extra encounters (encdata_ex) of Diamond" for a bare encdata_ex.narc;
    // empty for any other file.
    [[nodiscard]] static QString bareFileText(const EncounterFile& file);

    [[nodiscard]] static bool isPageRow(int row);
    // The list's row of the page shown, -1 while none is.
    [[nodiscard]] int shownRow() const { return shownRow_; }
    // The shown page's title; empty while none is shown.
    [[nodiscard]] QString shownTitle() const;
    [[nodiscard]] bool hasEdits() const;
    // The shown page, nullptr while none is.
    [[nodiscard]] ExtraEncountersPage* shownPage() const;

    // A file was taken into use (Open, Save As): whether it can be written.
    // A file without extra encounters (a bare archive of routes) has its page
    // rows disabled; a bare encdata_ex.narc its route rows.
    void fileChanged(bool readOnly);
    // No file in use: every page row enabled again, none shown.
    void fileClosed();

    // Reads the file's extra encounters into the page of the row and shows it
    // with the commands enabled; false, after a warning, when they could not
    // be read (nothing is shown then).
    bool show(int row);
    // Hides the page shown, if any, with what it held.
    void leave();
    // Before the page shown is given up: with unsaved edits, asks whether to
    // save them. True when the caller may go on.
    bool mayLeave();
    // Saves the page shown; false, after its warning, when it failed.
    bool save();
    // The page as the file holds it now.
    void revert();
    void copy();
    void paste();

signals:
    // The page shown, or whether it has unsaved edits, changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] ExtraPage shownKind() const;
    [[nodiscard]] ExtraEncountersPage& page(ExtraPage kind);
    // The shown page's last box in the order of Tab; nullptr while none is shown.
    [[nodiscard]] QWidget* lastBox() const;
    void enableCommands(bool shown);
    void warn(const QString& message);
    [[nodiscard]] QString fileName() const;

    QListWidget& list_;
    QWidget& pane_;
    OpenedArchive& file_;
    PokedexAfterSave& pokedex_;
    StatusMessages& status_;
    Commands commands_;
    QWidget& window_;
    ExtraEncountersRecord record_;
    // The pages, made when first shown, and the pane's area that shows one:
    // the window's parts may be gone before this object.
    QPointer<QScrollArea> scroller_;
    std::array<QPointer<ExtraEncountersPage>, ExtraPageCount> pages_{};
    int shownRow_ = -1;
    bool readOnly_ = false;
    bool hadEdits_ = false;
};

} // namespace fernwick
