#include "ui/window/BoxEditing.h"

#include "editor/AutoCompleteComboBoxModule.h"
#include "editor/FieldRules.h"
#include "editor/KeyCodes.h"
#include "editor/RouteSession.h"
#include "ui/common/MainWindowLayout.h"
#include "ui/surface/ComboSpeciesBox.h"
#include "ui/surface/EditingSurface.h"
#include "ui/surface/RuleMessages.h"
#include "ui/window/ChancesPanel.h"
#include "ui/window/ProblemMarks.h"
#include "ui/window/RouteUndo.h"
#include "ui/window/StatusMessages.h"

#include <QComboBox>

namespace fernwick {

BoxEditing::BoxEditing(const Parts& parts, const bool& loading, std::function<void()> editsChanged,
                       QObject* parent)
    : QObject(parent), parts_(parts), loading_(loading), editsChanged_(std::move(editsChanged)) {
    EditingSurface& surface = parts_.surface;
    surface.setKeyTypedHandler([this](ControlRef box, int code) {
        return MainWindowLayout::isSpeciesBox(box.array) ? speciesBoxKeyTyped(box, code)
                                                         : numberBoxKeyTyped(box, code);
    });
    connect(&surface, &EditingSurface::textChanged, this, &BoxEditing::numberBoxTextChanged);
    connect(&surface, &EditingSurface::edited, this,
            [this](ControlRef box) { parts_.session.boxEdited(box); });
    connect(&surface, &EditingSurface::focusLost, this, &BoxEditing::numberBoxFocusLost);
    connect(&surface, &EditingSurface::speciesChanged, this, &BoxEditing::boxChanged);
    connect(&surface, &EditingSurface::storedTextShown, this, &BoxEditing::boxChanged);
}

void BoxEditing::finishEditIn(QWidget* focus) {
    if (!parts_.session.isLoaded())
        return;
    if (const std::optional<ControlRef> box = parts_.surface.boxOf(focus))
        numberBoxFocusLost(*box);
    parts_.undo.changeFinished();
}

void BoxEditing::boxChanged(ControlRef box) {
    if (typingBox_ == box) {
        typedChange_ = true;
        return;
    }
    parts_.session.boxChanged(parts_.surface.routeForm(), box);
    if (loading_)
        return;
    parts_.chances.boxesChanged();
    // A load brings the caption up to date once it is done; a key changes it
    // only when it changes whether the route has unsaved edits.
    editsChanged_();
    parts_.marks.show(box);
    const BoxKind kind = infoOf(box.array).box;
    if (kind == BoxKind::MinimumLevel || kind == BoxKind::MaximumLevel)
        parts_.marks.show(FieldRules::partner(box));
}

int BoxEditing::numberBoxKeyTyped(ControlRef box, int code) {
    if (code == KeyCodes::Escape && parts_.session.isLoaded()) {
        parts_.undo.restoreBox(box);
        parts_.session.dropEdit(box);
        return 0;
    }
    if (code == KeyCodes::Enter && parts_.session.isLoaded())
        numberBoxFocusLost(box);
    return FieldRules::KeyTyped(code);
}

void BoxEditing::numberBoxTextChanged(ControlRef box) {
    const QString before = boxText(box);
    FieldRules::TextChanged(parts_.surface.routeForm(), box);
    if (!loading_) {
        const QString said = RuleMessages::afterTextChanged(box, before, boxText(box));
        if (!said.isEmpty())
            parts_.status.sayOfBoxes(said, {box});
        else
            parts_.status.boxChanged(box);
    }
    boxChanged(box);
}

QString BoxEditing::boxText(ControlRef box) const {
    return QString::fromStdString(parts_.surface.routeForm().text(box));
}

// Passing through a box changes nothing: many routes keep a level of 0 in the
// water slots they do not use, and a save must give those bytes back as they
// were. A box the user changed is mended as it is left, once.
void BoxEditing::numberBoxFocusLost(ControlRef box) {
    if (!parts_.session.takeEdit(box))
        return;
    const BoxKind kind = infoOf(box.array).box;
    const bool water = kind == BoxKind::MinimumLevel || kind == BoxKind::MaximumLevel;
    const ControlRef other = water ? FieldRules::partner(box) : box;
    const QString before = boxText(box);
    const QString partnerBefore = water ? boxText(other) : QString();
    FieldRules::FocusLost(parts_.surface.routeForm(), box);
    const QString said = RuleMessages::afterFocusLost(box, before, boxText(box), partnerBefore,
                                                      water ? boxText(other) : QString());
    if (!said.isEmpty())
        parts_.status.sayOfBoxes(said, {box, other});
    parts_.undo.changeFinished(); // the value typed and its rule's mending are one step
}

int BoxEditing::speciesBoxKeyTyped(ControlRef box, int code) {
    ComboSpeciesBox species(*qobject_cast<QComboBox*>(parts_.surface.box(box)),
                            &parts_.surface.speciesNames());
    const auto keyCode = static_cast<std::int16_t>(code); // a one-byte code from the filter
    // A completion changes the box's text and then its entry, each of which
    // reports a change; the box is checked once, as the key leaves it.
    typingBox_ = box;
    typedChange_ = false;
    const std::int16_t answer = AutoCompleteComboBoxModule::AutoCompleteKeyPress(species, keyCode);
    typingBox_.reset();
    if (typedChange_)
        boxChanged(box);
    if (parts_.session.isLoaded() && keyCode == KeyCodes::Escape)
        parts_.undo.restoreBox(box); // what it held before the typing
    else if (keyCode == KeyCodes::Enter)
        parts_.undo.changeFinished();
    return answer;
}

} // namespace fernwick
