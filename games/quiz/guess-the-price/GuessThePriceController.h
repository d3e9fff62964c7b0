/*
 * Holds the whole state of one game and offers it to QML, with most properties computed on read
 * from the pack, the mode, the drawn items and the round number. Only pack, mode and players can
 * be written as properties; the guess moves through setGuess() and nudge(), and the game itself
 * through start(), lockIn(), next() and toMenu(). The arithmetic for prices and points lives in
 * price_rules, and the seat order and closest-guess logic in estimate::PartyRound.
 */
#pragma once
// The Guess the Price screen: menu → guessing ⇄ reveal (five items) → over. Solo guesses score
// closeness; in a party every player locks a hidden price in seat order and the closest take the item.

#include "framework/session/GameController.h"
#include "games/quiz/guess-the-price/price_rules.h"

#include <QVariantList>

namespace quorvy {

// Every property that is not CONSTANT shares the one changed() signal, so a method that alters
// state must emit it after its last write. The getters accept being read at any time, including
// before the first start().
class GuessThePriceController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pack READ packId WRITE setPack NOTIFY changed)
    Q_PROPERTY(QVariantList packOptions READ packOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int roundNumber READ roundNumber NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int lastPoints READ lastPoints NOTIFY changed)
    Q_PROPERTY(QString itemName READ itemName NOTIFY changed)
    Q_PROPERTY(QString itemEmoji READ itemEmoji NOTIFY changed)
    Q_PROPERTY(QString priceTag READ priceTag NOTIFY changed)
    Q_PROPERTY(int guess READ guess NOTIFY changed)
    Q_PROPERTY(QString guessText READ guessText NOTIFY changed)
    Q_PROPERTY(int sliderMin READ sliderMin NOTIFY changed)
    Q_PROPERTY(int sliderMax READ sliderMax NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int pageSteps READ pageSteps NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantMap activeEntry READ activeEntry NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QVariantList lockedPlayers READ lockedPlayers NOTIFY changed)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY changed)
    Q_PROPERTY(QVariantList partyResults READ partyResults NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit GuessThePriceController(QObject* parent = nullptr);

    // pack_ is never null: it starts at the first pack and setPack() only stores the address of a
    // real one.
    QString packId() const { return QString::fromLatin1(pack_->id); }
    void setPack(const QString& id);
    QVariantList packOptions() const;
    QString mode() const { return party_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    // Solo needs no players; the upper limit of four is kept by setPlayers().
    bool canStart() const { return !party_ || players_.size() >= 2; }
    QString startLabel() const;
    QString bestText() const override;

    int roundNumber() const { return roundNumber_; }
    int score() const { return score_; }
    int lastPoints() const { return lastPoints_; }
    // Empty while no item is drawn.
    QString itemName() const { return current() ? QString::fromUtf8(current()->item.name) : QString(); }
    QString itemEmoji() const { return current() ? QString::fromUtf8(current()->item.emoji) : QString(); }
    /// "₹ ?" while guessing, the price at the reveal.
    QString priceTag() const;
    int guess() const { return guess_; }
    QString guessText() const { return QString::fromStdString(price::rupees(guess_)); }
    // With no item the slider reads as 0 to 0 with a step of 1, so bindings get defined values
    // before the first game.
    int sliderMin() const { return current() ? current()->range.min : 0; }
    int sliderMax() const { return current() ? current()->range.max : 0; }
    int step() const { return current() ? current()->range.step : 1; }
    int pageSteps() const { return current() ? current()->range.pageSteps() : 1; }
    // Seat index of the player to guess, or -1 once all seats have locked.
    int activePlayer() const { return partyRound_.complete() ? -1 : partyRound_.active(); }
    QVariantMap activeEntry() const;
    QString bannerText() const;
    QVariantList lockedPlayers() const;
    QString pointsText() const;
    QVariantList partyResults() const;
    QString nextLabel() const;
    QVariantList scoredPlayers() const;
    // Seat of the sole leader of a finished party, else -1.
    int winnerIndex() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void setGuess(int value);
    /// "−" / "+" and the arrow keys: `steps` slider steps.
    Q_INVOKABLE void nudge(int steps);
    /// "Lock my price".
    Q_INVOKABLE void lockIn();
    /// "Next item" / "See results".
    Q_INVOKABLE void next();
    Q_INVOKABLE void toMenu();

    /// For tests: the item on show.
    const price::Challenge* current() const;

signals:
    void changed();

private:
    // Needs roundNumber_ to point at the item to open.
    void showItem();
    // Records the result and ends the game, by party wins or by solo score.
    void finish();

    // Not owned; it points into the static list behind packs(), which must not change while the
    // program runs.
    const price::Pack* pack_ = &price::packs().front();
    bool party_ = false;
    QVariantList players_;
    // The items of this game, drawn once by start() and holding their own copies of the pack's
    // entries.
    std::vector<price::Challenge> challenges_;
    // Replaced for each item. In solo it has a single seat that is never locked.
    estimate::PartyRound partyRound_;
    // Seats that took the current item; cleared when the next one opens.
    std::vector<int> winners_;
    // Items won so far, by seat index; empty in solo.
    std::vector<int> wins_;
    // 1-based; 0 means no game has been started.
    int roundNumber_ = 0;
    int guess_ = 0;
    int score_ = 0;
    // Points of the latest solo guess; stays 0 through a party.
    int lastPoints_ = 0;
};

}  // namespace quorvy
