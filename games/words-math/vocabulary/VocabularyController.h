/*
 * Presents the quiz state to QML as properties whose getters compute their values from a few
 * private fields. Those about the question go through current(), and return an empty string, an
 * empty list or false when there is no question. The changeable properties share one notify
 * signal, so code that alters the fields must emit changed() once they are consistent. The two
 * option lists are constant and need no signal.
 */
#pragma once
// The Vocabulary Match screen: menu → playing → over. Builds the ten questions at the
// start and runs them itself, with a short reveal after every answer.

#include "framework/session/GameController.h"
#include "games/words-math/vocabulary/vocabulary_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class VocabularyController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString relation READ relation WRITE setRelation NOTIFY changed)
    Q_PROPERTY(QVariantList relationOptions READ relationOptions CONSTANT)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    Q_PROPERTY(bool opposite READ opposite NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString word READ word NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY changed)
    Q_PROPERTY(int correct READ correct NOTIFY changed)

public:
    explicit VocabularyController(QObject* parent = nullptr);

    QString relation() const { return QString::fromLatin1(vocabulary::relationId(relation_)); }
    void setRelation(const QString& id);
    QVariantList relationOptions() const;
    QString difficulty() const { return QString::fromLatin1(vocabulary::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString banner() const { return current() ? QString::fromLatin1(vocabulary::bannerFor(current()->kind)) : QString(); }
    // False also when no question is current, so it does not by itself mean a synonym question.
    bool opposite() const { return current() && current()->kind == vocabulary::Kind::Antonym; }
    QString prompt() const { return current() ? QString::fromStdString(current()->prompt) : QString(); }
    QString word() const { return current() ? QString::fromStdString(current()->word) : QString(); }
    QStringList choices() const;
    QString answer() const { return current() ? QString::fromStdString(current()->answer) : QString(); }
    QString picked() const { return picked_; }
    // Derived from picked_, which works because pick() stores only offered choices and the banks
    // hold no empty words.
    bool revealed() const { return !picked_.isEmpty(); }
    // Counts from 1 for display: index_ 0 reads as question 1, even before a round is built.
    int questionNumber() const { return index_ + 1; }
    int correct() const { return correct_; }
    // Built from the settings at the moment of the call, not from the questions in round_.
    QString variant() const { return QString::fromStdString(vocabulary::variantKey(relation_, difficulty_)); }
    QString bestText() const override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void pick(const QString& choice);
    Q_INVOKABLE void toMenu();

    // A reference to the live round; the next start() replaces its contents, so copy it to keep
    // it.
    const std::vector<vocabulary::Question>& round() const { return round_; }

signals:
    void changed();

private:
    // The pointer leads into round_ and must not be held across start().
    const vocabulary::Question* current() const;
    void advance();
    void finish();

    // These defaults match the fallbacks of parseRelation and parseDifficulty, giving
    // "synonym-easy".
    vocabulary::Relation relation_ = vocabulary::Relation::Synonym;
    vocabulary::Difficulty difficulty_ = vocabulary::Difficulty::Easy;
    std::vector<vocabulary::Question> round_;
    // Zero-based position in round_; it is meaningful only while round_ is not empty.
    int index_ = 0;
    int correct_ = 0;
    // The chosen text, empty while the question is unanswered; start() and advance() clear it.
    QString picked_;
};

}  // namespace quorvy
