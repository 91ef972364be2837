/*
 * Words the status bar's sentence by comparing the texts before and after a rule ran. The rules
 * themselves run elsewhere; the box's kind picks the wording, and equal texts give an empty
 * string.
 */
#include "ui/surface/RuleMessages.h"

#include "editor/FieldCaptions.h"

namespace fernwick {

namespace RuleMessages {

namespace {

QString where(ControlRef box) {
    return QStringLiteral(" (%1)").arg(QString::fromStdString(boxCaption(box)));
}

bool isRate(ControlRef box) {
    const BoxKind kind = infoOf(box.array).box;
    return kind == BoxKind::Rate || kind == BoxKind::SurfRate;
}

} // namespace

QString afterTextChanged(ControlRef box, const QString& before, const QString& after) {
    if (before == after)
        return {};
    // toInt() gives 0 for empty or unreadable text, so this catches a rate that was nothing or
    // zero. Every other change is reported as a ceiling.
    if (infoOf(box.array).box == BoxKind::SurfRate && after == QStringLiteral("0") &&
        (before.isEmpty() || before.toInt() <= 0))
        return QStringLiteral("The surf rate is never empty; set to 0") + where(box);
    return QStringLiteral("%1 %2 is above %3; set to %3")
               .arg(isRate(box) ? QStringLiteral("Rate") : QStringLiteral("Level"), before, after) +
           where(box);
}

QString afterFocusLost(ControlRef box, const QString& before, const QString& after,
                       const QString& partnerBefore, const QString& partnerAfter) {
    QString said;
    if (before != after) {
        if (isRate(box))
            said = QStringLiteral("An empty rate is 0; set to 0");
        else if (before.isEmpty())
            said = QStringLiteral("An empty level is below 1; set to 1");
        else
            said = QStringLiteral("Level %1 is below 1; set to 1").arg(before);
    }
    if (partnerBefore != partnerAfter) {
        // Any box that is not a minimum level is worded as the highest.
        const bool minimum = infoOf(box.array).box == BoxKind::MinimumLevel;
        const QString coupled =
            minimum ? QStringLiteral("The lowest level %1 is above the highest, %2; the highest set to %1")
                    : QStringLiteral("The highest level %1 is below the lowest, %2; the lowest set to %1");
        // Uses the box's corrected level and the partner's old one: lowest 30 against highest 20
        // gives "The lowest level 30 is above the highest, 20; the highest set to 30".
        const QString part = coupled.arg(after, partnerBefore);
        // As a second clause it starts in lower case.
        said = said.isEmpty() ? part : said + QStringLiteral("; ") + part.at(0).toLower() + part.mid(1);
    }
    return said.isEmpty() ? said : said + where(box);
}

} // namespace RuleMessages

} // namespace fernwick
