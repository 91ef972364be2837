#include "ui/dialogs/clsCommonDialog.h"

#include "ui/common/PlainText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>

namespace fernwick {

namespace {

// The longest name the Save As dialog can be asked to propose.
constexpr qsizetype MaxProposedName = 128;

// The name column is widened to its longest name, up to this many average characters.
constexpr int WidestNameColumn = 48;

// The dialogs hand back a path that ends at its first NUL, as a text buffer
// filled by the system would.
QString beforeFirstNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Only blanks are trimmed, not tabs or line breaks.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// A filter pair as Qt's dialog reads it: "description (patterns)". The
// patterns of a pair are separated by ";", which Qt wants as blanks, and
// "*.*" stands for every file, dotless names included.
QString qtNameFilter(const std::pair<QString, QString>& filter) {
    QStringList patterns = filter.second.split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    }
    return filter.first + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// Qt's dialog, with the checks of the flags that it does not make itself:
// that the folder of the chosen name exists, and, when saving, that the file
// does. (When opening, the dialog's own mode keeps to existing files.)
class ChooserDialog final : public QFileDialog {
public:
    explicit ChooserDialog(const clsCommonDialog::Request& request)
        : QFileDialog(request.owner, request.title) {
        using Kind = clsCommonDialog::Request::Kind;
        const bool saving = request.kind == Kind::Save;
        pathMustExist_ = (request.flags & clsCommonDialog::OFN_PATHMUSTEXIST) != 0;
        fileMustExist_ = saving && (request.flags & clsCommonDialog::OFN_FILEMUSTEXIST) != 0;

        // Qt's own widgets, so that the dialog is the same on every system
        // and can be driven without a desktop.
        setOption(QFileDialog::DontUseNativeDialog);
        // The list shows each filter's description only, as given.
        setOption(QFileDialog::HideNameFilterDetails);
        setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (saving) {
            setFileMode(QFileDialog::AnyFile);
            setOption(QFileDialog::DontConfirmOverwrite,
                      (request.flags & clsCommonDialog::OFN_OVERWRITEPROMPT) == 0);
        } else {
            setFileMode((request.flags & clsCommonDialog::OFN_FILEMUSTEXIST) != 0
                            ? QFileDialog::ExistingFile
                            : QFileDialog::AnyFile);
        }

        if (!request.initialDir.isEmpty()) {
            // The remembered path names a file: the dialog opens on its folder.
            const QFileInfo start(request.initialDir);
            setDirectory(start.isFile() ? start.absolutePath() : request.initialDir);
        }

        for (const auto& filter : request.filters)
            nameFilters_.append(qtNameFilter(filter));
        if (!nameFilters_.isEmpty()) {
            setNameFilters(nameFilters_);
            const int start = request.filterIndex >= 1 && request.filterIndex <= nameFilters_.size()
                                  ? request.filterIndex
                                  : 1;
            selectNameFilter(nameFilters_.at(start - 1));
        }
        if (saving && !request.fileName.isEmpty())
            selectFile(request.fileName);

        // The detail view's columns start at widths made for short names, sizes
        // and dates, and the dialog at a size that cuts them: once a folder's
        // entries are in, each column takes the width of what it shows and the
        // dialog grows to hold them.
        if (auto* files = findChild<QFileSystemModel*>())
            connect(files, &QFileSystemModel::directoryLoaded, this, [this] { fitColumns(); });
    }

    // The 1-based filter selected now; fallback when there is no filter.
    [[nodiscard]] int chosenFilter(int fallback) const {
        const qsizetype index = nameFilters_.indexOf(selectedNameFilter());
        return index < 0 ? fallback : static_cast<int>(index) + 1;
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.first());
            // A folder is entered by the dialog itself.
            if (!chosen.isDir()) {
                if (pathMustExist_ && !chosen.absoluteDir().exists()) {
                    refuse(tr("%1\nThis folder does not exist.\nCheck the path and try again.")
                               .arg(QDir::toNativeSeparators(chosen.absolutePath())));
                    return;
                }
                if (fileMustExist_ && !chosen.exists()) {
                    refuse(tr("%1\nThis file does not exist.\nChoose an existing file.")
                               .arg(chosen.fileName()));
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    void refuse(const QString& message) { PlainText::warn(this, message, windowTitle()); }

    void fitColumns() {
        auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (view == nullptr)
            return;
        QHeaderView& header = *view->header();
        // The widest entry of a column, as the view would size the column to it.
        const auto contentWidth = [view](int column) {
            return static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column);
        };
        for (int column = 1; column < header.count(); ++column) {
            const int wanted = std::max(header.sectionSizeHint(column), contentWidth(column));
            header.resizeSection(column, std::max(header.sectionSize(column), wanted));
        }
        const int widestName = view->fontMetrics().averageCharWidth() * WidestNameColumn;
        header.resizeSection(
            0, std::max(header.sectionSize(0), std::min(contentWidth(0), widestName)));

        int needed = view->frameWidth() * 2 + view->verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < header.count(); ++column)
            needed += header.isSectionHidden(column) ? 0 : header.sectionSize(column);
        const int missing = needed - view->width();
        if (missing <= 0)
            return;
        int widest = width() + missing;
        if (const QScreen* screen =
                this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen())
            widest = std::min(widest, screen->availableGeometry().width());
        resize(std::max(width(), widest), height());
    }

    QStringList nameFilters_;
    bool pathMustExist_ = false;
    bool fileMustExist_ = false;
};

} // namespace

bool clsCommonDialog::qtFileDialog(Request& request) {
    ChooserDialog dialog(request);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    request.fileName = files.first();
    request.filterIndex = dialog.chosenFilter(request.filterIndex);
    return true;
}

clsCommonDialog::clsCommonDialog(DialogFunction dialog) : dialog_(std::move(dialog)) {}

QString clsCommonDialog::ShowOpen(QWidget* hwnd, const QString& Title, const QString& InitDir,
                                  const QString& Filter, int flags) {
    Request request;
    request.kind = Request::Kind::Open;
    request.owner = hwnd;
    request.title = Title;
    request.initialDir = InitDir.isEmpty() ? rememberedPath_ : InitDir;
    request.filters = splitFilter(Filter);
    request.flags = flags;
    request.filterIndex = dialogFilterIndex_;
    if (!dialog_(request))
        return QString();
    dialogFilterIndex_ = request.filterIndex;

    const QString result = trimBlanks(beforeFirstNul(request.fileName));
    if (!result.isEmpty()) {
        rememberedPath_ = result;
        filterIndex_ = request.filterIndex;
    }
    return result;
}

QString clsCommonDialog::ShowSave(QWidget* hwnd, const QString& Title, const QString& FileName,
                                  const QString& InitDir, const QString& Filter, int flags) {
    if (FileName.size() > MaxProposedName)
        throw std::invalid_argument(
            "clsCommonDialog::ShowSave: the proposed file name is longer than 128 characters");

    Request request;
    request.kind = Request::Kind::Save;
    request.owner = hwnd;
    request.title = Title;
    // Saving does not fall back on the remembered path.
    request.initialDir = InitDir;
    request.filters = splitFilter(Filter);
    request.flags = flags;
    request.fileName = FileName;
    request.filterIndex = dialogFilterIndex_;
    if (!dialog_(request))
        return QString();
    dialogFilterIndex_ = request.filterIndex;
    filterIndex_ = request.filterIndex;
    return beforeFirstNul(request.fileName);
}

std::vector<std::pair<QString, QString>> clsCommonDialog::splitFilter(const QString& filter) {
    // The list is read as the system dialog reads it once every "|" is a NUL:
    // items in pairs, up to the first empty item; a description without a
    // pattern is no filter.
    std::vector<std::pair<QString, QString>> filters;
    const QStringList items = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        if (items.at(i).isEmpty() || items.at(i + 1).isEmpty())
            break;
        filters.emplace_back(items.at(i), items.at(i + 1));
    }
    return filters;
}

} // namespace fernwick
