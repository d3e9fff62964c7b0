#pragma once
// The Hangman screen: menu → (setword →) playing → over. Owns the round (word, guesses,
// misses); the base owns the session, the pending steps and the end-of-round record.

#include "framework/session/GameController.h"
#include "games/words-math/hangman/hangman_rules.h"

#include <QVariantList>

namespace quorvy {

class HangmanController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QString length READ length WRITE setLength NOTIFY changed)
    Q_PROPERTY(QVariantList lengthOptions READ lengthOptions CONSTANT)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList letterSlots READ slotList NOTIFY changed)
    Q_PROPERTY(QVariantMap keyStates READ keyStates NOTIFY changed)
    Q_PROPERTY(int wrong READ wrong NOTIFY changed)
    Q_PROPERTY(int letters READ letters NOTIFY changed)
    Q_PROPERTY(QString drawingLabel READ drawingLabel NOTIFY changed)

public:
    explicit HangmanController(QObject* parent = nullptr);

    QString mode() const { return twoPlayer_ ? QStringLiteral("2p") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QString category() const { return category_; }
    void setCategory(const QString& id);
    QVariantList categoryOptions() const;
    QString length() const { return length_; }
    void setLength(const QString& id);
    QVariantList lengthOptions() const;
    QString startLabel() const { return twoPlayer_ ? QStringLiteral("Set the secret word") : QStringLiteral("Start guessing"); }
    /// One entry per letter of the word: {letter, shown, missed}.
    QVariantList slotList() const;
    /// Letter → "hit" or "miss" for every guessed letter.
    QVariantMap keyStates() const;
    int wrong() const { return round_.wrong(); }
    int letters() const { return static_cast<int>(round_.word().size()); }
    QString drawingLabel() const { return QString::fromStdString(hangman::drawingLabel(round_.wrong())); }
    QString variant() const;
    QString bestText() const override;

    /// "Start guessing" / "Set the secret word" / "Play again".
    Q_INVOKABLE void start();
    /// Whether the typed secret word may be submitted.
    Q_INVOKABLE bool secretAccepted(const QString& typed) const;
    /// "Ready — start guessing!": starts the round with the typed word.
    Q_INVOKABLE bool submitSecret(const QString& typed);
    /// A letter key (on screen or typed).
    Q_INVOKABLE void guess(const QString& letter);
    Q_INVOKABLE void toMenu();

    const hangman::Round& round() const { return round_; }

signals:
    void changed();

private:
    void beginGuessing(std::string word);
    void finish();

    bool twoPlayer_ = false;
    QString category_ = QStringLiteral("animals");
    QString length_ = QStringLiteral("easy");
    hangman::Round round_;
};

}  // namespace quorvy
