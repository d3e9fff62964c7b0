#pragma once
// The screen controller every turn quiz shares (menu → playing → over, solo or
// pass-and-play): it wraps the turn engine, exposes its state to QML, owns the pause
// timer and the keyboard focus, and words the shared texts. A game subclasses it to
// give its results key, its question builder and its own texts.

#include "framework/quiz/QuizHost.h"
#include "framework/quiz/quiz_content.h"
#include "framework/quiz/turn_quiz_engine.h"
#include "framework/session/GameController.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

namespace quorvy {


class TurnQuizController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the turn quiz screens")
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString display READ display NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY changed)
    Q_PROPERTY(int totalQuestions READ totalQuestions NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantMap activeParticipant READ activeParticipant NOTIFY changed)
    Q_PROPERTY(int correct READ correct NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString counterLabel READ counterLabel CONSTANT)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(int focusChoice READ focusChoice NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QStringList howToPlay READ howToPlay CONSTANT)

public:
    explicit TurnQuizController(QObject* parent = nullptr);
    ~TurnQuizController() override;

    QString mode() const;
    void setMode(const QString& mode);
    QVariantList participants() const { return participantsToVariant(engine_.participants()); }
    void setParticipants(const QVariantList& players);
    QString prompt() const;
    QString display() const;
    QStringList choices() const;
    QString answer() const;
    QString picked() const;
    bool revealed() const { return engine_.picked().has_value(); }
    int index() const { return engine_.index(); }
    int questionNumber() const { return engine_.index() + 1; }
    int totalQuestions() const { return engine_.totalQuestions(); }
    int activePlayer() const { return engine_.activePlayer(); }
    QVariantMap activeParticipant() const;
    int correct() const { return engine_.correct(); }
    bool isNewBest() const { return engine_.isNewBest(); }
    int winnerIndex() const { return engine_.winnerIndex().value_or(-1); }
    bool isLoading() const { return engine_.isLoading(); }
    bool canStart() const { return engine_.canStart(); }
    QString startLabel() const;
    QString bestText() const override;
    QString outcome() const { return QString::fromStdString(engine_.outcome()); }
    QString overTitle() const;
    QString overSubtitle() const;
    int stars() const { return engine_.stars().value_or(-1); }
    QVariantList stats() const;
    QString variant() const { return variantKey(); }
    int focusChoice() const { return focusChoice_; }
    QVariantList modeOptions() const;
    QStringList howToPlay() const { return howToPlayLines(); }
    virtual QString counterLabel() const { return QStringLiteral("Question"); }

    /// Builds the round and starts it once the questions are in.
    Q_INVOKABLE void startGame();
    /// The player's choice by its text.
    Q_INVOKABLE void handlePick(const QString& choice);
    /// The choice at a position (keys 1–4); ignored when there is none.
    Q_INVOKABLE void pickIndex(int position);
    /// Keyboard: moves the focused choice (up, down, left, right) in the two-column grid.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: picks the focused choice.
    Q_INVOKABLE void activateFocus() { pickIndex(focusChoice_); }
    /// Back to the menu; the pause and any load under way are dropped.
    Q_INVOKABLE void backToMenu() { engine_.backToMenu(); }

    /// For tests: the pack source and the pause.
    void setPackSource(std::shared_ptr<quiz::QuizPackSource> packs) { packs_ = std::move(packs); }
    void setPauseForTests(int ms) { timer_.setFixedDelayForTests(ms); }

signals:
    void changed();

protected:
    /// The end of the round as the panel shows it (the quiz plays its own end sound).
    RoundEnd endOfRound() const;
    /// The results key of the current choice.
    virtual QString variantKey() const = 0;
    /// The builder over the current choice (content source around the built-in bank).
    virtual quiz::QuestionBuilder makeBuilder() = 0;
    virtual QString startText() const { return QStringLiteral("Start quiz"); }
    virtual QString loadingText() const { return QStringLiteral("Loading questions…"); }
    virtual QString modeSoloDescription() const { return QStringLiteral("10 questions"); }
    virtual QString modeMultiDescription() const { return QStringLiteral("take turns answering"); }
    /// The solo titles: all right, at least half, fewer.
    virtual QStringList soloTitles() const = 0;
    /// The solo end subtitle for `correct` right answers out of `total`.
    virtual QString soloSubtitle(int correct, int total) const {
        return QStringLiteral("%1 of %2 correct").arg(correct).arg(total);
    }
    virtual QString multiSubtitle() const = 0;
    virtual QStringList howToPlayLines() const = 0;

    quiz::ContentContext contentContext() const;
    /// Subclasses call this when their choice changed (the variant follows).
    void choiceChanged();

private:
    void engineChanged();
    void sessionContextChanged() override { bridge_.setSession(session()); }

    QtPauseTimer timer_;
    GameSessionBridge bridge_;
    quiz::TurnQuizEngine engine_;
    std::shared_ptr<quiz::QuizPackSource> packs_;
    int focusChoice_ = 0;
    int shownIndex_ = -1;
};

}  // namespace quorvy
