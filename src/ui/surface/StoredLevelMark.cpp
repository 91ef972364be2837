/*
 * Composes the note for a level box whose number is above the ceiling, and returns an empty text
 * otherwise, passing over short texts before parsing them.
 */
#include "ui/surface/StoredLevelMark.h"

#include "editor/FieldRules.h"
#include "editor/NumberText.h"

namespace fernwick {

namespace StoredLevelMark {

QString note(ControlRef box, const QString& text) {
    const BoxKind kind = infoOf(box.array).box;
    if (kind != BoxKind::WalkingLevel && kind != BoxKind::MinimumLevel && kind != BoxKind::MaximumLevel)
        return {};
    // Two digits or fewer are never above the ceiling.
    static_assert(FieldRules::LevelCeiling >= 99);
    if (text.size() <= 2)
        return {};
    const std::optional<std::int64_t> level = StrictNumber(text.toStdString());
    // A level equal to the ceiling gets no note, nor does a text that yields no number.
    if (!level || *level <= FieldRules::LevelCeiling)
        return {};
    return QStringLiteral("%1 is above %2; the game uses %2").arg(*level).arg(FieldRules::LevelCeiling);
}

} // namespace StoredLevelMark

} // namespace fernwick
