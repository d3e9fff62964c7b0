#pragma once
// The Knowledge Quiz screen: category and difficulty on top of the shared turn quiz.
// Questions come from a downloaded pack for the choice when there is one, else from
// the built-in bank embedded with the program.

#include "framework/quiz/TurnQuizController.h"
#include "games/quiz/gk-quiz/gk_bank.h"

#include <QtQml/qqmlregistration.h>

namespace quorvy {

class GkQuizController : public TurnQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)

public:
    explicit GkQuizController(QObject* parent = nullptr);

    QString category() const { return category_; }
    void setCategory(const QString& category);
    QString difficulty() const { return difficulty_; }
    void setDifficulty(const QString& difficulty);
    QVariantList categoryOptions() const;
    QVariantList difficultyOptions() const;

    /// The built-in questions of one category, read once from the embedded bank file.
    static const gkquiz::CategoryBank& builtInCategory(const QString& key);

protected:
    QString variantKey() const override { return category_ + u'-' + difficulty_; }
    quiz::QuestionBuilder makeBuilder() override;
    QStringList soloTitles() const override;
    QString multiSubtitle() const override { return QStringLiteral("Great teamwork, quiz stars!"); }
    QStringList howToPlayLines() const override;

private:
    QString category_ = QStringLiteral("science");
    QString difficulty_ = QStringLiteral("easy");
};

}  // namespace quorvy
