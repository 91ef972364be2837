/*
 * Carries a route between the boxes and the clipboard, with the session converting between form
 * and text. Both directions need a loaded route, finish the edit in progress and fetch the route's
 * name for their messages. Failures end in the window's fail handler, and success in a status
 * message.
 */
#include "ui/window/RouteCopyPaste.h"

#include "editor/RouteClipboard.h"
#include "editor/RouteSession.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/ExtraPagesController.h"
#include "ui/window/StatusMessages.h"

#include <QClipboard>
#include <QGuiApplication>

namespace fernwick {

RouteCopyPaste::RouteCopyPaste(const Pieces& parts, Window window)
    : parts_(parts), window_(std::move(window)) {}

// What a save would write: the file's record with the boxes laid over it.
void RouteCopyPaste::copy() {
    if (parts_.extraPages.shownRow() >= 0)
        parts_.extraPages.copy();
    if (!parts_.session.isLoaded())
        return;
    window_.finishEdit();
    const QString route = window_.loadedRouteName();
    std::string copied;
    // The text is complete before the clipboard is touched, so a RouteError leaves the clipboard's
    // earlier content in place.
    try {
        copied = parts_.session.copyText(parts_.surface.routeForm());
    } catch (const RouteError& error) {
        window_.fail(QStringLiteral("Could not copy %1").arg(route), QString::fromUtf8(error.what()));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
    parts_.status.say(QStringLiteral("Copied %1 to the clipboard as JSON").arg(route));
}

// The values go into the boxes only; Save Route writes them.
void RouteCopyPaste::paste() {
    if (parts_.extraPages.shownRow() >= 0)
        parts_.extraPages.paste();
    // Copying works from a read-only file, but pasting doesn't.
    if (!parts_.session.isLoaded() || parts_.session.readOnly())
        return;
    window_.finishEdit();
    const QString route = window_.loadedRouteName();
    const QString text = QGuiApplication::clipboard()->text();
    // Declared out here because the callback assigns it by reference; fillBoxes must therefore run
    // the callback before returning.
    RouteClipboard::Pasted pasted;
    try {
        // A text that is taken fills the boxes at once, as a load does.
        window_.fillBoxes(
            [&] { pasted = parts_.session.paste(parts_.surface.routeForm(), text.toStdString()); });
    } catch (const RouteError& error) {
        window_.fail(QStringLiteral("Could not paste into %1").arg(route),
                     QString::fromUtf8(error.what()));
        return;
    }
    // A refusal can also arrive without an exception, as a list of mistakes, and then
    // boxesReplaced() must not run.
    if (!pasted.mistakes.empty()) {
        window_.fail(QStringLiteral("Could not paste into %1").arg(route),
                     QString::fromStdString(pasted.refusedText(route.toStdString())));
        return;
    }
    window_.boxesReplaced();
    parts_.status.say(QString::fromStdString(pasted.takenText(route.toStdString())));
}

} // namespace fernwick
