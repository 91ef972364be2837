#include "ui/frmMain.h"

#include "data/RouteTable.h"
#include "data/SpeciesTable.h"
#include "editor/FieldRules.h"
#include "ui/ComboSpeciesBox.h"
#include "ui/NumberBoxValidator.h"
#include "ui/SetControlsEnabled.h"
#include "ui/SpeciesListKeys.h"
#include "ui/Twips.h"
#include "ui/TypedKey.h"
#include "ui/frmAbout.h"
#include "ui/frmHowTo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>

namespace fernwick {

namespace {

using MainWindowLayout::Frame;

// A small title bar with a close box only; not a tool window, so that the
// window stays in the taskbar where users look for it.
constexpr Qt::WindowFlags WindowStyle =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

constexpr int NumberBoxMaxLength = 3;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "lblDongle(4)" for an element of an array, the bare name otherwise.
QString elementName(std::string_view name, int index) {
    const QString bare = fromUtf8(name);
    return index < 0 ? bare : QStringLiteral("%1(%2)").arg(bare).arg(index);
}

QString controlName(ControlRef ref) {
    return elementName(controlArrayName(ref.array), isIndexed(ref.array) ? ref.index : -1);
}

// Only the active and inactive groups, so that a disabled label keeps the
// disabled look whatever its colour.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A label sized to its text keeps its left edge, or its centre when its text
// is centred, so that a heading stays over its column in any font.
void sizeToText(QLabel* label, bool centred) {
    const QSize size = label->sizeHint();
    const QRect place = label->geometry();
    const int centre = place.left() + place.width() / 2;
    const int left = centred ? centre - size.width() / 2 : place.left();
    label->setGeometry(left, place.top(), size.width(), size.height());
}

// Focus that goes to another control of this window. A menu opening, Alt, or
// another window taking over does not count, nor does the box being disabled
// (which is how the window gives up the focus when a help window opens).
bool isLossOfFocus(const QWidget& box, const QFocusEvent& event) {
    switch (event.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::OtherFocusReason:
        return box.isEnabled();
    default:
        return false;
    }
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent, WindowStyle) {
    setUpWindow();
    createMenus();
    createRouteList();
    createEditingSurface();
    setTabOrderOfControls();
    setInitialState();
}

frmMain::~frmMain() = default;

void frmMain::setUpWindow() {
    setObjectName(QStringLiteral("frmMain"));
    setFont(MainWindowLayout::toFont(MainWindowLayout::WindowFont));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frmMainClient"));
    client_->setFixedSize(Twips::toPixels(MainWindowLayout::ClientArea));
    setCentralWidget(client_);
    // The window takes the size of the menu bar and the client area, and keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// ---------------------------------------------------------------- menus

QAction* frmMain::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut, void (frmMain::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void frmMain::createMenus() {
    mnuFile_ = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile_->setObjectName(QStringLiteral("mnuFile"));
    mnuOpen_ = addMenuItem(mnuFile_, "mnuOpen", QStringLiteral("&Open NARC"),
                           QKeySequence(Qt::CTRL | Qt::Key_O), &frmMain::mnuOpen_Click);
    mnuSave_ = addMenuItem(mnuFile_, "mnuSave", QStringLiteral("&Save route to NARC"),
                           QKeySequence(Qt::CTRL | Qt::Key_S), &frmMain::mnuSave_Click);
    mnuSep1_ = mnuFile_->addSeparator();
    mnuSep1_->setObjectName(QStringLiteral("mnuSep1"));
    mnuExit_ = addMenuItem(mnuFile_, "mnuExit", QStringLiteral("&Exit"),
                           QKeySequence(Qt::CTRL | Qt::Key_Q), &frmMain::mnuExit_Click);

    mnuHelp_ = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp_->setObjectName(QStringLiteral("mnuHelp"));
    mnuHowTo_ = addMenuItem(mnuHelp_, "mnuHowTo", QStringLiteral("&HowTo"), QKeySequence(),
                            &frmMain::mnuHowTo_Click);
    mnuAbout_ = addMenuItem(mnuHelp_, "mnuAbout", QStringLiteral("&About"), QKeySequence(),
                            &frmMain::mnuAbout_Click);
}

// ---------------------------------------------------------------- route list

void frmMain::createRouteList() {
    lstRoutes_ = new QListWidget(client_);
    lstRoutes_->setObjectName(QStringLiteral("lstRoutes"));
    lstRoutes_->setGeometry(Twips::toPixels(MainWindowLayout::lstRoutes));
    lstRoutes_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRoutes_->setSortingEnabled(false); // a row's position is its route
    // Every row is one line in one font: the list lays out the first row for all.
    lstRoutes_->setUniformItemSizes(true);
    // A long name is cut at the list's edge rather than scrolled to.
    lstRoutes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        auto* item = new QListWidgetItem(fromUtf8(RouteTable::name(row)), lstRoutes_);
        item->setData(Qt::UserRole, RouteTable::blockOffset(row));
    }
    // Selection, not the current row: Tab into the list moves the current row
    // to the top without selecting a route.
    connect(lstRoutes_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstRoutes_->selectedItems().isEmpty())
            lstRoutes_Click();
    });
}

// ---------------------------------------------------------------- editing surface

void frmMain::createEditingSurface() {
    picMain_ = new QWidget(client_);
    picMain_->setObjectName(QStringLiteral("picMain"));
    picMain_->setGeometry(Twips::toPixels(MainWindowLayout::picMain));
    // The viewport's left edge lies under the route list's right border.
    picMain_->lower();
    picControls_ = new QWidget(picMain_);
    picControls_->setObjectName(QStringLiteral("picControls"));
    picControls_->setGeometry(Twips::toPixels(MainWindowLayout::picControls));

    createFrames();
    createEditingBoxes();
    createLabels();
    createLines();
    createScrollBar();
}

void frmMain::createFrames() {
    for (const MainWindowLayout::FrameLayout& layout : MainWindowLayout::frames()) {
        const auto i = static_cast<std::size_t>(layout.frame);
        auto* frame = new QGroupBox(fromUtf8(layout.caption), picControls_);
        frame->setObjectName(fromUtf8(layout.name));
        frame->setGeometry(Twips::toPixels(layout.rect));
        auto* panel = new QWidget(frame);
        panel->setObjectName(fromUtf8(layout.panel));
        panel->setGeometry(Twips::toPixels(layout.panelRect));
        frames_[i] = frame;
        panels_[i] = panel;
    }
    panel(Frame::frWalkAll)->setFont(MainWindowLayout::toFont(MainWindowLayout::WalkAllFont));
}

void frmMain::createEditingBoxes() {
    QStringList names;
    names.reserve(SpeciesTable::NameCount);
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number)
        names.append(fromUtf8(SpeciesTable::name(number)));
    speciesList_ = new QStringListModel(names, this);

    for (int a = 0; a < ControlArrayCount; ++a) {
        const auto array = static_cast<ControlArray>(a);
        auto& elements = controls_[static_cast<std::size_t>(a)];
        for (int index = 0; index < elementCount(array); ++index) {
            const ControlRef ref{array, index};
            const MainWindowLayout::ControlPlace place = MainWindowLayout::placeOf(ref);
            QWidget* onPanel = panel(place.frame);
            QWidget* box = MainWindowLayout::isSpeciesBox(array)
                               ? static_cast<QWidget*>(createSpeciesBox(ref, onPanel))
                               : createNumberBox(ref, onPanel);
            box->setObjectName(controlName(ref));
            box->move(Twips::toPixels(place.place));
            elements.push_back(box);
            boxOf_.emplace(box, ref);
            box->installEventFilter(this);
        }
    }
}

QComboBox* frmMain::createSpeciesBox(ControlRef ref, QWidget* panel) {
    auto* box = new QComboBox(panel);
    box->setEditable(true);
    // The only type-ahead is the window's own; Enter never adds a name. The
    // completer goes before the list comes, so that it never indexes the list.
    box->setCompleter(nullptr);
    box->setModel(speciesList_);
    // Every row is one line in one font: the list lays out the first row for
    // all, instead of every name each time it opens or highlights a row.
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(false);
    box->resize(Twips::toPixels(MainWindowLayout::SpeciesBoxSize));
    box->setCurrentIndex(-1);
    box->setEditText(fromUtf8(controlArrayName(ref.array)));
    // A name longer than the box shows its beginning.
    box->lineEdit()->setCursorPosition(0);
    ComboSpeciesBox::followTextEdits(*box);
    SpeciesListKeys::install(*box, [this, box, ref](QKeyEvent& event) {
        return keyPressed(box, ref, event);
    });
    return box;
}

QLineEdit* frmMain::createNumberBox(ControlRef ref, QWidget* panel) {
    auto* box = new QLineEdit(panel);
    box->setMaxLength(NumberBoxMaxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setValidator(new NumberBoxValidator(box)); // for pasted text
    box->resize(Twips::toPixels(MainWindowLayout::NumberBoxSize));
    connect(box, &QLineEdit::textChanged, this, [this, ref] { raiseTextChanged(ref); });
    return box;
}

void frmMain::createLabels() {
    const QFont smallFont = MainWindowLayout::toFont(MainWindowLayout::SmallFont);
    for (const MainWindowLayout::LabelLayout& layout : MainWindowLayout::labels()) {
        QWidget* container = layout.onPanel ? panel(layout.frame) : frame(layout.frame);
        auto* label = new QLabel(fromUtf8(layout.caption), container);
        label->setObjectName(elementName(layout.name, layout.index));
        label->setAutoFillBackground(false);
        label->setAlignment((layout.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        switch (layout.look) {
        case MainWindowLayout::LabelLook::Plain:
            break;
        case MainWindowLayout::LabelLook::SmallGrey:
            label->setFont(smallFont);
            setTextColour(label, label->palette().color(QPalette::Disabled, QPalette::WindowText));
            break;
        case MainWindowLayout::LabelLook::SmallColoured:
            label->setFont(smallFont);
            setTextColour(label,
                          QColor(layout.colour.red, layout.colour.green, layout.colour.blue));
            break;
        }
        label->setGeometry(Twips::toPixels(layout.rect));
        if (layout.sizedToText)
            sizeToText(label, layout.centred);
        labels_.push_back(label);
    }
}

void frmMain::createLines() {
    for (const MainWindowLayout::LineLayout& layout : MainWindowLayout::lines()) {
        auto* line = new QWidget(panel(layout.frame));
        line->setObjectName(elementName(layout.name, layout.index));
        const int top = Twips::toPixels(layout.top);
        line->setGeometry(Twips::toPixels(layout.left), top, 1,
                          Twips::toPixels(layout.bottom) - top);
        // A line has no enabled look: the same colour in every colour group.
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Dark));
        line->setPalette(palette);
        line->setAutoFillBackground(true);
        lines_.push_back(line);
    }
}

void frmMain::createScrollBar() {
    HScroll_ = new QScrollBar(Qt::Horizontal, client_);
    HScroll_->setObjectName(QStringLiteral("HScroll"));
    HScroll_->setGeometry(Twips::toPixels(MainWindowLayout::HScroll));
    HScroll_->setRange(0, MainWindowLayout::ScrollMaximum);
    HScroll_->setSingleStep(1);
    HScroll_->setPageStep(1);
    HScroll_->setFocusPolicy(Qt::StrongFocus);
    // The surface moves when the value changes, not while the thumb is dragged.
    HScroll_->setTracking(false);
    connect(HScroll_, &QScrollBar::valueChanged, this, &frmMain::HScroll_Change);
    HScroll_->installEventFilter(this);
}

void frmMain::setTabOrderOfControls() {
    QWidget* previous = lstRoutes_;
    for (const ControlRef ref : MainWindowLayout::tabOrder()) {
        QWidget::setTabOrder(previous, control(ref));
        previous = control(ref);
    }
    QWidget::setTabOrder(previous, HScroll_);
}

void frmMain::setInitialState() {
    setWindowTitle(QStringLiteral("Fernwick"));
    lstRoutes_->setEnabled(false);
    mnuSave_->setEnabled(false);
    for (const auto& elements : controls_) {
        for (QWidget* box : elements)
            box->setEnabled(false);
    }
    // The label arrays start disabled; the single lblPokeRadar does not.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (MainWindowLayout::labels()[i].index >= 0)
            labels_[i]->setEnabled(false);
    }
    HScroll_->setValue(0);

    QLabel* note = label("lblEncRate", 5);
    // Two lines; the second begins with two blanks.
    note->setText(QString::fromUtf8("HIGHER VALUE\n  = LESS POKéMON"));
    sizeToText(note, false);
}

void frmMain::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect place = frameGeometry();
            place.moveCenter(screen->availableGeometry().center());
            move(place.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

// ---------------------------------------------------------------- accessors

QWidget* frmMain::control(ControlRef ref) const {
    const auto array = static_cast<std::size_t>(ref.array);
    if (array >= controls_.size() || ref.index < 0 ||
        ref.index >= static_cast<int>(controls_[array].size()))
        return nullptr;
    return controls_[array][static_cast<std::size_t>(ref.index)];
}

QComboBox* frmMain::speciesBox(ControlRef ref) const {
    return qobject_cast<QComboBox*>(control(ref));
}

QLineEdit* frmMain::numberBox(ControlRef ref) const {
    return qobject_cast<QLineEdit*>(control(ref));
}

QGroupBox* frmMain::frame(Frame frame) const {
    return frames_[static_cast<std::size_t>(frame)];
}

QWidget* frmMain::panel(Frame frame) const {
    return panels_[static_cast<std::size_t>(frame)];
}

QLabel* frmMain::label(std::string_view name, int index) const {
    const auto& layouts = MainWindowLayout::labels();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (layouts[i].name == name && layouts[i].index == index)
            return labels_[i];
    }
    return nullptr;
}

void frmMain::setEventProbe(EventProbe probe) {
    probe_ = std::move(probe);
}

// ---------------------------------------------------------------- event dispatch

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HScroll_ && event->type() == QEvent::KeyPress)
        return scrollBarKeyPressed(*static_cast<QKeyEvent*>(event));
    const auto found = boxOf_.find(watched);
    if (found == boxOf_.end())
        return QMainWindow::eventFilter(watched, event);
    const ControlRef ref = found->second;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(watched, ref, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (!MainWindowLayout::isSpeciesBox(ref.array) &&
            isLossOfFocus(*static_cast<QWidget*>(watched), *static_cast<QFocusEvent*>(event)))
            raiseFocusLost(ref);
        return false;
    default:
        return false;
    }
}

// True when the key press is used up here: swallowed, or replaced by the
// handler's code and that key sent on to the box instead.
bool frmMain::keyPressed(QObject* box, ControlRef ref, QKeyEvent& event) {
    if (redelivering_)
        return false;
    const std::optional<int> code = TypedKey::codeOf(event);
    if (!code)
        return false;
    // A character without a one-byte code is never typed into a box.
    const int answer = *code == 0 ? 0 : raiseKeyTyped(ref, *code);
    if (answer == *code && answer != 0)
        return false;
    if (const std::unique_ptr<QKeyEvent> replacement = TypedKey::keyPressFor(answer)) {
        redelivering_ = true;
        QCoreApplication::sendEvent(box, replacement.get());
        redelivering_ = false;
    }
    event.accept();
    return true;
}

// Qt's scroll bars invert their keys so that Down and Page Down go forward;
// on a horizontal one that turns the Left and Right arrows round. Here Right
// goes forward and Left back, as the arrows on the bar show.
bool frmMain::scrollBarKeyPressed(const QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        HScroll_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        HScroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    default:
        return false;
    }
}

int frmMain::raiseKeyTyped(ControlRef box, int code) {
    if (probe_.keyTyped)
        return probe_.keyTyped(box, code);
    return MainWindowLayout::isSpeciesBox(box.array) ? speciesBoxKeyTyped(box, code)
                                                     : numberBoxKeyTyped(box, code);
}

void frmMain::raiseTextChanged(ControlRef box) {
    if (probe_.textChanged)
        probe_.textChanged(box);
    else
        numberBoxTextChanged(box);
}

void frmMain::raiseFocusLost(ControlRef box) {
    if (probe_.focusLost)
        probe_.focusLost(box);
    else
        numberBoxFocusLost(box);
}

// ---------------------------------------------------------------- handlers

namespace {

// The path as the file system names it: the local 8-bit encoding here, the
// wide characters on Windows.
std::filesystem::path fileSystemPath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

void frmMain::setFileDialog(clsCommonDialog::DialogFunction dialog) {
    fileDialog_ = std::move(dialog);
}

void frmMain::setWarningPresenter(WarningPresenter presenter) {
    warningPresenter_ = std::move(presenter);
}

void frmMain::showWarning(const QString& message) {
    if (warningPresenter_)
        warningPresenter_(message);
    else
        QMessageBox::warning(this, QStringLiteral("Fernwick"), message);
}

// Open only remembers the path; the archive is read when a route is selected.
void frmMain::mnuOpen_Click() {
    // A chooser of its own each time, so that it starts in no remembered folder.
    clsCommonDialog chooser(fileDialog_);
    const QString path = chooser.ShowOpen(this, QStringLiteral("Select Encounter Data NARC file..."),
                                          QString(),
                                          QStringLiteral("*_enc_data.narc|*_enc_data.narc"),
                                          clsCommonDialog::OFN_FILEMUSTEXIST);
    if (path.isEmpty())
        return;
    ArchivePath_ = path;
    enterArchiveOpenState();
}

// The boxes keep what they show, disabled, and Save waits for a route.
void frmMain::enterArchiveOpenState() {
    SetControlsEnabled(*this, false);
    lstRoutes_->setEnabled(true);
    // No route of this archive is loaded, so no row stands selected: selecting
    // any row, the one selected before included, loads it.
    lstRoutes_->clearSelection();
}

void frmMain::lstRoutes_Click() {
    const QList<QListWidgetItem*> selected = lstRoutes_->selectedItems();
    if (selected.isEmpty())
        return;
    const QListWidgetItem& row = *selected.front();
    SetControlsEnabled(*this, true);
    setWindowTitle(QStringLiteral("Fernwick - ") + row.text());
    try {
        route_.load(routeForm_, fileSystemPath(ArchivePath_), row.data(Qt::UserRole).toInt());
    } catch (const RouteError& error) {
        // A route that could not be read whole is never left to be saved.
        enterArchiveOpenState();
        showWarning(QString::fromUtf8(error.what()));
    }
}

// A save that succeeds says nothing; one that fails leaves the window as it
// is, so that the user can mend the boxes or the file and save again.
void frmMain::mnuSave_Click() {
    try {
        route_.save(routeForm_, fileSystemPath(ArchivePath_));
    } catch (const RouteError& error) {
        showWarning(QString::fromUtf8(error.what()));
    }
}

int frmMain::numberBoxKeyTyped(ControlRef /*box*/, int code) {
    return FieldRules::KeyTyped(code);
}

void frmMain::numberBoxTextChanged(ControlRef box) {
    FieldRules::TextChanged(routeForm_, box);
}

void frmMain::numberBoxFocusLost(ControlRef box) {
    FieldRules::FocusLost(routeForm_, box);
}

int frmMain::speciesBoxKeyTyped(ControlRef box, int code) {
    ComboSpeciesBox species(*speciesBox(box));
    const auto keyCode = static_cast<std::int16_t>(code); // a one-byte code from the filter
    return AutoCompleteComboBoxModule::AutoCompleteKeyPress(species, keyCode);
}

// Nothing is asked; the program ends when its last window is gone.
void frmMain::mnuExit_Click() {
    close();
}

// The help windows are not modal: the main window is disabled while one is
// open, and the help window enables it again and deletes itself on closing.
void frmMain::mnuHowTo_Click() {
    disableForHelpWindow();
    auto* window = new frmHowTo(this);
    window->show();
}

void frmMain::mnuAbout_Click() {
    disableForHelpWindow();
    auto* window = new frmAbout(this);
    window->show();
}

void frmMain::disableForHelpWindow() {
    focusBeforeHelp_ = focusWidget();
    setEnabled(false);
}

// Disabling the window took the focus from its control; enabled again, the
// window gives it back, so that the box still has it when the user returns.
void frmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && isEnabled()) {
        if (focusBeforeHelp_ && focusBeforeHelp_->isEnabled())
            focusBeforeHelp_->setFocus(Qt::OtherFocusReason);
        focusBeforeHelp_ = nullptr;
    }
    QMainWindow::changeEvent(event);
}

void frmMain::HScroll_Change() {
    picControls_->move(Twips::toPixels(HScroll_->value() * MainWindowLayout::SurfaceShiftPerStep),
                       Twips::toPixels(MainWindowLayout::picControls.top));
}

} // namespace fernwick
