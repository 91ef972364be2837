/*
 * Builds a modal question with one button per row of the game table and turns the clicked button
 * back into its game. The pairs collected while the buttons are made link the two, so the buttons
 * follow the table. Cancel, which also stands for closing the box, is in no pair and so gives no
 * game.
 */
#include "ui/dialogs/GameQuestion.h"

#include "ui/common/PlainText.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace fernwick {

namespace GameQuestion {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "&Diamond", "&Pearl", "P&latinum": each game's first letter that no game
// before it took, so that every button has a key of its own.
QString withMnemonic(const QString& name, QString& taken) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Compared in lower case, since a mnemonic ignores case: after Diamond and Pearl, taken is
        // "dp", so Platinum's P is passed over for its l.
        const QChar key = name.at(i).toLower();
        if (key.isLetter() && !taken.contains(key)) {
            taken += key;
            return name.left(i) + u'&' + name.mid(i);
        }
    }
    // With no free letter left, the button goes without a key.
    return name;
}

} // namespace

std::optional<DsGame> ask(QWidget* parent, const QString& path) {
    QStringList archiveNames;
    for (const GameTable::GameFacts& row : GameTable::games())
        archiveNames << fromUtf8(GameTable::archiveFileName(row.game));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Fernwick"),
                    QStringLiteral("Which game is \u201C%1\u201D from?\n\nIts name does not say, as "
                                   "%2 would. The three games keep the same records; the game "
                                   "decides which of its maps are shown.")
                        .arg(QDir::toNativeSeparators(path), archiveNames.join(QStringLiteral(", "))),
                    QMessageBox::NoButton, parent);
    std::vector<std::pair<QPushButton*, DsGame>> buttons;
    QString taken;
    for (const GameTable::GameFacts& row : GameTable::games()) {
        QPushButton* button =
            box.addButton(withMnemonic(fromUtf8(row.displayName), taken), QMessageBox::AcceptRole);
        buttons.emplace_back(button, row.game);
    }
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Nothing is picked for the user: Enter, like Escape, leaves the file unopened.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    PlainText::keepPlain(box);
    box.exec();
    // The game buttons share one role and have no standard button value, so the click is told by
    // pointer, while the box still owns them.
    for (const auto& [button, game] : buttons) {
        if (box.clickedButton() == button)
            return game;
    }
    return std::nullopt;
}

} // namespace GameQuestion

} // namespace fernwick
