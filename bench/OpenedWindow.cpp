/*
 * Builds an archive with predictable values for two routes and drives the main window over it
 * through its own menu actions and route list. The values come from a formula, so a check after a
 * load can compare the window with the image kept in memory. A caller opens the window, selects a
 * row, then saves or asks what went wrong.
 */
#include "bench/OpenedWindow.h"

#include "bench/WindowPainting.h"
#include "data/record/RouteBlockLayout.h"
#include "ui/surface/EditingSurface.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

namespace fernwick {

namespace {

// Each case adds `route`, so routes 0 and 1 differ in every field and one cannot pass for the
// other after a load.
std::uint16_t valueOf(const RouteField& field, int fieldIndex, int route) {
    switch (field.kind) {
    case FieldKind::Rate:
        return static_cast<std::uint16_t>(10 + 5 * fieldIndex + route);
    case FieldKind::WalkingLevel:
        return static_cast<std::uint16_t>(2 + field.control.index + route);
    case FieldKind::WaterMaxLevel:
        return static_cast<std::uint16_t>(40 + field.control.index + route);
    case FieldKind::WaterMinLevel:
        return static_cast<std::uint16_t>(20 + field.control.index + route);
    case FieldKind::Species:
        // The remainder keeps species within 1 to 493, never 0: field 71 of route 0 gives 497 %
        // 493 = 4, so species 5.
        return static_cast<std::uint16_t>(1 + (7 * fieldIndex + route) % 493);
    }
    return 0;
}

} // namespace

ArchiveFile::ArchiveFile() {
    const auto& fields = RouteBlockLayout::fields();
    for (const int route : {RouteA, RouteB}) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            image_.setField(route, fields[i].control,
                            valueOf(fields[i], static_cast<int>(i), route));
    }
    if (folder_.isValid())
        image_.writeTo(path());
}

std::filesystem::path ArchiveFile::path() const {
    return folder_.filePath(QStringLiteral("d_enc_data.narc")).toStdString();
}

OpenedWindow::OpenedWindow(const ArchiveFile& archive) : OpenedWindow(archive.path()) {}

OpenedWindow::OpenedWindow(const std::filesystem::path& file) {
    const QString path = QString::fromStdString(file.string());
    // Must be set before mnuOpen is triggered below, as it answers the file request with `path`;
    // the lambda holds its own copy because it outlives this constructor.
    window_.setFileDialog([path](clsCommonDialog::Request& request) {
        request.fileName = path;
        return true;
    });
    routes_ = window_.findChild<QListWidget*>(QStringLiteral("lstRoutes"));
    save_ = window_.findChild<QAction*>(QStringLiteral("mnuSave"));
    window_.show();
    WindowPainting::paintNow();
    window_.findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
}

void OpenedWindow::select(int row) {
    // Qt signals no row change when the row is already current, so repeated loads need alternating
    // rows.
    routes_->setCurrentRow(row);
}

void OpenedWindow::save() {
    save_->trigger();
}

QString OpenedWindow::warning() const {
    const QList<WarningCatcher::Warning>& shown = warnings_.warnings();
    return shown.isEmpty() ? QString() : shown.back().text;
}

std::string OpenedWindow::whatIsNotLoaded(const ArchiveFile& archive, int route) const {
    if (const QString warned = warning(); !warned.isEmpty())
        return "the window warned: " + warned.toStdString();
    // The last field a load reads, so that a load that stopped early shows.
    const ControlRef last = RouteBlockLayout::fields().back().control;
    // A box that is not found counts as not loaded.
    const auto* box = window_.findChild<QLineEdit*>(controlName(last));
    if (box == nullptr || box->text() != QString::number(archive.image().field(route, last)))
        return "the route was not loaded into the window";
    return {};
}

} // namespace fernwick
