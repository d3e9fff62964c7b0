/*
 * Exposes a span round to QML: its settings, the item on display, the entries so far and the
 * commands that move it along. Every property is either constant or notified by the single
 * changed() signal, so a method that alters the state behind one must emit it or bindings go
 * stale.
 */
#pragma once
// The Number & Word Span screen: menu → showing ⇄ input → over.

#include "games/memory/number-word-span/number_word_span_rules.h"
#include "games/memory/timing-kit/TimedGameController.h"

namespace quorvy {

class NumberWordSpanController : public TimedGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY changed)
    Q_PROPERTY(QVariantList contentOptions READ contentOptions CONSTANT)
    Q_PROPERTY(QString order READ order WRITE setOrder NOTIFY changed)
    Q_PROPERTY(QVariantList orderOptions READ orderOptions CONSTANT)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(int span READ span NOTIFY changed)
    Q_PROPERTY(QString bestValue READ bestValue NOTIFY changed)
    Q_PROPERTY(QString shownItem READ shownItem NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(QStringList entries READ entries NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(bool words READ words NOTIFY changed)

public:
    explicit NumberWordSpanController(QObject* parent = nullptr);

    QString content() const { return words_ ? QStringLiteral("words") : QStringLiteral("numbers"); }
    void setContent(const QString& id);
    QVariantList contentOptions() const;
    QString order() const { return backward_ ? QStringLiteral("backward") : QStringLiteral("forward"); }
    void setOrder(const QString& id);
    QVariantList orderOptions() const;
    QString difficulty() const { return text(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(span::levels()); }
    // Key under which best scores are looked up and recorded, for example "numbers-backward-easy";
    // altering its format would separate new results from those already stored.
    QString variant() const { return content() + QLatin1Char('-') + order() + QLatin1Char('-') + difficulty(); }
    // Length of the current sequence, 0 before the first round. The name does not clash with the
    // span namespace, because a name before :: is looked up only among namespaces, types and class
    // templates.
    int span() const { return static_cast<int>(sequence_.size()); }
    QString bestValue() const;
    QString shownItem() const { return shown_; }
    int shownCount() const { return shownCount_; }
    QStringList entries() const { return entries_; }
    QStringList choices() const { return choices_; }
    QString prompt() const;
    bool words() const { return words_; }
    int longest() const { return longest_; }
    const std::vector<std::string>& sequence() const { return sequence_; }
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// One entry (a digit or a word). Words are matched without regard to case; a typed word
    /// that is not among the choices is not an entry at all. Returns whether it was taken.
    Q_INVOKABLE bool enter(const QString& item);
    /// "Undo last entry".
    Q_INVOKABLE void undo();
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    // Replaces sequence_, and with it span(), so a caller that wants a longer sequence works out n
    // beforehand.
    void showSequence(int n);
    void finish();

    // Points into the static level table and is never null, so it is used without a check.
    const span::Level* level_ = &span::level("easy");
    bool words_ = false;
    bool backward_ = false;
    // Kept in shown order even in backward mode; the reversal is made on a copy when an entry is
    // checked.
    std::vector<std::string> sequence_;
    // Empty in the gaps between items, which separates two equal digits shown in a row.
    QString shown_;
    // One-based position of the latest item shown; unlike shown_, it keeps its value through the
    // gap.
    int shownCount_ = 0;
    QStringList entries_;
    QStringList choices_;
    // Length of the last sequence fully recalled in this round, 0 until the first one is.
    int longest_ = 0;
};

}  // namespace quorvy
