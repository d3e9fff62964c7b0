#pragma once
// The Emoji Puzzle screen: the puzzle pack on top of the shared turn quiz. Questions come from
// a downloaded pack for the choice when there is one, else from the built-in puzzles.

#include "framework/quiz/TurnQuizController.h"

#include <QtQml/qqmlregistration.h>

namespace quorvy {

class EmojiPuzzleController : public TurnQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pack READ pack WRITE setPack NOTIFY changed)
    Q_PROPERTY(QVariantList packOptions READ packOptions CONSTANT)

public:
    explicit EmojiPuzzleController(QObject* parent = nullptr);

    QString pack() const { return pack_; }
    void setPack(const QString& pack);
    QVariantList packOptions() const;
    QString bestText() const override;
    QString counterLabel() const override { return QStringLiteral("Puzzle"); }

protected:
    QString variantKey() const override { return pack_; }
    quiz::QuestionBuilder makeBuilder() override;
    QString startText() const override { return QStringLiteral("Start decoding"); }
    QString loadingText() const override { return QStringLiteral("Loading puzzles…"); }
    QString modeSoloDescription() const override { return QStringLiteral("10 puzzles"); }
    QString modeMultiDescription() const override { return QStringLiteral("take turns decoding"); }
    QStringList soloTitles() const override;
    QString soloSubtitle(int correct, int) const override { return QStringLiteral("%1 of 10 puzzles decoded").arg(correct); }
    QString multiSubtitle() const override { return QStringLiteral("Emoji masters, every one!"); }
    QStringList howToPlayLines() const override;

private:
    QString pack_ = QStringLiteral("easy");
};

}  // namespace quorvy
