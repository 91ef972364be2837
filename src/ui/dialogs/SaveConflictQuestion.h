// The question a save asks when another program changed, since the load, a
// field the user changed too: "Route 201 was changed by another program since
// it was loaded." with Overwrite, Reload the route and Cancel; a page of the
// extra encounters asks the same with Reload the page.
#pragma once

#include "editor/SaveQuestions.h"

#include <QString>

class QWidget;

namespace fernwick {

class SaveConflictQuestion final : public SaveQuestions {
public:
    // Asks over `parent` about the route named so.
    SaveConflictQuestion(QWidget* parent, QString routeName);

    // Asks, with the fields both changed as the details; Cancel is the default, so
    // that Enter and Escape leave the file and the boxes as they are.
    [[nodiscard]] Answer onConflict(const RouteConflict& conflict) override;
    // Asks the same about what `reloaded` names ("route", "page"), with
    // `details` (one line per field both changed) under the question.
    [[nodiscard]] Answer ask(const QString& details, const QString& reloaded);

private:
    QWidget* parent_;
    QString routeName_;
};

} // namespace fernwick
