#pragma once
// The Times Table Trainer screen: menu → playing → over. Owns the chosen tables, the
// question, the counts and, in a quiz, the 10-second clock of each question.

#include "framework/session/GameController.h"
#include "games/words-math/times-table/times_table_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class TimesTableController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList tables READ tables NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(bool quiz READ quiz NOTIFY changed)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(bool timedOut READ timedOut NOTIFY changed)
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY changed)
    Q_PROPERTY(int correct READ correct NOTIFY changed)
    Q_PROPERTY(int attempted READ attempted NOTIFY changed)
    Q_PROPERTY(int questionMs READ questionMs NOTIFY changed)

public:
    explicit TimesTableController(QObject* parent = nullptr);

    QVariantList tables() const;
    /// A chip press: adds or removes the table; the last one stays.
    Q_INVOKABLE void toggleTable(int table);
    Q_INVOKABLE bool isChosen(int table) const;
    QString mode() const { return QString::fromLatin1(times_table::modeId(mode_)); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QString startLabel() const { return quiz() ? QStringLiteral("Start quiz") : QStringLiteral("Start practicing"); }
    bool quiz() const { return mode_ == times_table::Mode::Quiz; }
    QString questionText() const;
    QStringList choices() const;
    QString answer() const { return QString::number(question_.answer); }
    QString picked() const { return picked_; }
    bool revealed() const { return !picked_.isEmpty() || timedOut_; }
    bool timedOut() const { return timedOut_; }
    int questionNumber() const { return number_; }
    int correct() const { return correct_; }
    int attempted() const { return attempted_; }
    int questionMs() const { return questionMs_; }
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// A tap on a choice (its text); ignored once the question is answered or timed out.
    Q_INVOKABLE void pick(const QString& choice);
    Q_INVOKABLE void pickIndex(int index);
    /// "Finish practice": ends a practice run at once.
    Q_INVOKABLE void finishPractice();
    Q_INVOKABLE void toMenu();

    const times_table::Question& question() const { return question_; }
    /// For tests: shorter question clock and answer pauses.
    void setTimingForTests(int questionMs, int pauseMs) {
        questionMs_ = questionMs;
        pauseMs_ = pauseMs;
    }

signals:
    void changed();
    /// A new question is on screen (the quiz bar starts emptying).
    void questionShown();

private:
    void showQuestion();
    void timeUp();
    void advance();
    void finish();

    std::vector<int> tables_ = {2};
    times_table::Mode mode_ = times_table::Mode::Practice;
    times_table::QuestionPicker picker_;
    times_table::Question question_;
    QString picked_;
    bool timedOut_ = false;
    int number_ = 0;
    int correct_ = 0;
    int attempted_ = 0;
    int questionMs_ = times_table::kQuestionSeconds * 1000;
    int pauseMs_ = -1;  // -1: the real pauses
    QPointer<QTimer> clock_;
};

}  // namespace quorvy
