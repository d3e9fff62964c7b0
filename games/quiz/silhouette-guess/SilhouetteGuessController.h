#pragma once
// The Silhouette Guess screen: menu → playing → over, solo or pass-and-play for 2–4 ("buzzer").
// Owns the round, the pause after each answer (900 ms right, 1500 ms wrong) and the calls to
// the game session; the view draws the shadow, the hints and the choices.

#include "framework/session/GameController.h"
#include "games/quiz/silhouette-guess/silhouette_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class SilhouetteGuessController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pack READ pack WRITE setPack NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList packOptions READ packOptions CONSTANT)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString emoji READ emoji NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(QStringList shownHints READ shownHints NOTIFY changed)
    Q_PROPERTY(bool canHint READ canHint NOTIFY changed)
    Q_PROPERTY(QString hintLabel READ hintLabel NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int questionKey READ questionKey NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit SilhouetteGuessController(QObject* parent = nullptr);

    QString pack() const { return pack_; }
    void setPack(const QString& pack);
    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList packOptions() const { return optionList(silhouette::packs()); }
    QVariantList modeOptions() const;
    QVariantList players() const;
    bool multi() const { return mode_ == QLatin1String("multi"); }
    bool canStart() const { return !multi() || participants_.size() >= 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Light the shadows") : QStringLiteral("Add at least 2 players"); }
    QString bestText() const override;
    QString variant() const { return multi() ? pack_ + QStringLiteral("-buzzer") : pack_; }

    QString emoji() const;
    QStringList choices() const;
    QString answer() const;
    QString picked() const { return round_.picked ? QString::fromStdString(*round_.picked) : QString(); }
    bool revealed() const { return round_.picked.has_value(); }
    QStringList shownHints() const;
    bool canHint() const;
    QString hintLabel() const;
    int index() const { return round_.index; }
    /// Changes with every shadow shown, also when a new round starts at the same index.
    int questionKey() const { return questionKey_; }
    int total() const { return round_.total(); }
    int score() const { return round_.score; }
    int correctCount() const { return round_.correctCount; }
    int activePlayer() const { return multi() ? round_.activePlayer() : 0; }
    int winnerIndex() const { return winner_; }
    const silhouette::Round& round() const { return round_; }

    /// Start (also "Play again"): a new round of five shadows per player.
    Q_INVOKABLE void start();
    /// One more hint, while the shadow waits for an answer.
    Q_INVOKABLE void revealHint();
    /// The player's answer by its text.
    Q_INVOKABLE void handlePick(const QString& choice);
    /// Back to the menu; the pending pause is dropped.
    Q_INVOKABLE void toMenu();

    /// For tests: the two pauses after an answer.
    void setDelaysForTests(int rightMs, int wrongMs) { rightDelayMs_ = rightMs; wrongDelayMs_ = wrongMs; }

signals:
    void changed();

private:
    void next();
    void finish();

    QString pack_ = QStringLiteral("animals");
    QString mode_ = QStringLiteral("solo");
    QVariantList participants_;
    silhouette::Round round_;
    int winner_ = -1;
    int questionKey_ = 0;
    int rightDelayMs_ = 900;
    int wrongDelayMs_ = 1500;
};

}  // namespace quorvy
