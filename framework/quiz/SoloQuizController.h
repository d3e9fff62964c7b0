#pragma once
// The Qt face of the solo quiz engine for the games that generate one question at a
// time: a game subclasses it and builds its questions in buildQuestion(); the view
// binds to the state below and draws the answers with ChoiceGrid.

#include "framework/quiz/QuizHost.h"
#include "framework/quiz/solo_quiz_engine.h"
#include "framework/session/GameController.h"

#include <QStringList>
#include <QVariant>

namespace quorvy {

class SoloQuizController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the solo quiz screens")
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString display READ display NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY changed)
    Q_PROPERTY(int roundLength READ roundLength CONSTANT)
    Q_PROPERTY(int correct READ correct NOTIFY changed)
    Q_PROPERTY(bool isNewBest READ isNewBest NOTIFY changed)
    Q_PROPERTY(QVariant best READ best NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)

public:
    explicit SoloQuizController(QObject* parent = nullptr);
    ~SoloQuizController() override;

    QString prompt() const;
    QString display() const;
    QStringList choices() const;
    QString answer() const { return QString::fromStdString(engine_.answer()); }
    QString picked() const;
    bool revealed() const { return engine_.picked().has_value(); }
    int questionNumber() const { return engine_.questionNumber(); }
    int roundLength() const { return engine_.roundLength(); }
    int correct() const { return engine_.correct(); }
    bool isNewBest() const { return engine_.isNewBest(); }
    QVariant best() const;
    QString variant() const { return variantKey(); }

    /// Starts a round with a first fresh question.
    Q_INVOKABLE void startGame();
    /// The player's choice by its text; ignored during the reveal.
    Q_INVOKABLE void handlePick(const QString& choice) { engine_.handlePick(choice.toStdString()); }
    /// Back to the menu; the pending pause is dropped.
    Q_INVOKABLE void backToMenu() { engine_.backToMenu(); }

signals:
    void changed();

protected:
    /// A fresh question for the current settings.
    virtual quiz::QuizQuestion buildQuestion() = 0;
    /// The results key of the current settings.
    virtual QString variantKey() const = 0;
    /// The end of the round as the panel shows it; by default "{n} of {total} correct" with
    /// the score and best (the engine plays its own end sound).
    virtual RoundEnd endOfRound() const;

private:
    void engineChanged();
    void sessionContextChanged() override { bridge_.setSession(session()); }

    QtPauseTimer timer_;
    GameSessionBridge bridge_;
    quiz::SoloQuizEngine engine_;
};

}  // namespace quorvy
