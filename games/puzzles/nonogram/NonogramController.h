#pragma once
// The Nonogram screen: menu → playing → over. Owns the picture, the board, the clock, the
// hints and the saved unfinished picture; the view draws this state and forwards input.

#include "framework/random/random_source.h"
#include "framework/session/GameSession.h"
#include "games/puzzles/nonogram/nonogram_rules.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {


class NonogramController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(int boardSize READ boardSize NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList board READ board NOTIFY changed)
    Q_PROPERTY(QVariantList rowClues READ rowClues NOTIFY changed)
    Q_PROPERTY(QVariantList colClues READ colClues NOTIFY changed)
    Q_PROPERTY(QVariantList rowDone READ rowDone NOTIFY changed)
    Q_PROPERTY(QVariantList colDone READ colDone NOTIFY changed)
    Q_PROPERTY(int longestRowClue READ longestRowClue NOTIFY changed)
    Q_PROPERTY(int longestColClue READ longestColClue NOTIFY changed)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY elapsedChanged)
    Q_PROPERTY(int hintsUsed READ hintsUsed NOTIFY changed)
    Q_PROPERTY(int hintsLeft READ hintsLeft NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(bool hasSaved READ hasSaved NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString bestText READ bestText NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int stars READ stars NOTIFY changed)
    Q_PROPERTY(bool isNewBest READ isNewBest NOTIFY changed)
    Q_PROPERTY(QString overSubtitle READ overSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantList overStats READ overStats NOTIFY changed)

public:
    explicit NonogramController(QObject* parent = nullptr);

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);

    QString phase() const { return phase_; }
    int size() const { return size_; }
    void setSize(int size);
    int boardSize() const { return puzzle_.size; }
    QString mode() const { return mode_ == nonogram::Mode::Fill ? QStringLiteral("fill") : QStringLiteral("cross"); }
    void setMode(const QString& mode);
    QVariantList board() const;
    QVariantList rowClues() const;
    QVariantList colClues() const;
    QVariantList rowDone() const;
    QVariantList colDone() const;
    int longestRowClue() const;
    int longestColClue() const;
    int elapsed() const { return elapsed_; }
    QString timeText() const;
    int hintsUsed() const { return hintsUsed_; }
    int hintsLeft() const { return nonogram::kMaxHints - hintsUsed_; }
    int focusCell() const { return focusCell_; }
    bool hasSaved() const { return hasSaved_; }
    QString variant() const;
    QString bestText() const;
    int score() const { return score_; }
    int stars() const { return stars_; }
    bool isNewBest() const { return isNewBest_; }
    QString overSubtitle() const;
    QVariantList overStats() const { return overStats_; }

    /// A new picture of the chosen size.
    Q_INVOKABLE void start();
    /// Carries on with the saved picture; the button goes away when none is found.
    Q_INVOKABLE void resume();
    /// Paints a cell with the current mode.
    Q_INVOKABLE void tap(int cell);
    /// Fixes one wrong cell (at most three per picture).
    Q_INVOKABLE void hint();
    /// Back to the menu; an unfinished picture is saved first.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus cell (up, down, left, right).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: fills (or crosses) the focus cell whatever the paint mode.
    Q_INVOKABLE void fillFocus() { paintWith(focusCell_, nonogram::Mode::Fill); }
    Q_INVOKABLE void crossFocus() { paintWith(focusCell_, nonogram::Mode::Cross); }
    /// Reads the saved picture again; a record that cannot be played on is dropped.
    Q_INVOKABLE void reloadSaved();

    /// For tests: the random source and the clock.
    void setRandom(Random random) { random_ = std::move(random); }
    void setElapsedForTests(int seconds);
    const nonogram::Puzzle& puzzle() const { return puzzle_; }

signals:
    void changed();
    void elapsedChanged();
    void sessionChanged();

private:
    void begin();
    void paintWith(int cell, nonogram::Mode mode);
    void afterChange();
    void save();
    void finish();

    QPointer<GameSession> session_;
    QString phase_ = QStringLiteral("menu");
    int size_ = 5;
    nonogram::Mode mode_ = nonogram::Mode::Fill;
    nonogram::Puzzle puzzle_;
    std::vector<std::uint8_t> board_;
    int elapsed_ = 0;
    int hintsUsed_ = 0;
    int focusCell_ = 0;
    bool hasSaved_ = false;
    int score_ = 0;
    int stars_ = 0;
    bool isNewBest_ = false;
    QVariantList overStats_;
    QTimer clock_;
    Random random_;
};

}  // namespace quorvy
