#pragma once
// The base of the magic trick screens: the dramatic reveal (a charging beat with three ticks,
// then the card, confetti and `win`), timed on the base's pending steps so Back, leave and
// restart stop every sound still to come.

#include "framework/session/GameController.h"
#include "framework/trick/trick_kit.h"

#include <QVariantMap>

namespace quorvy {

class TrickShowController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the trick screen controllers")
    Q_PROPERTY(bool revealCharging READ revealCharging NOTIFY revealChanged)

public:
    using GameController::GameController;
    bool revealCharging() const { return charging_; }
    /// For tests: stretches (or shrinks) the reveal show's timings; 1 is real time.
    void setRevealTimeScale(double scale) { timeScale_ = scale; }

    /// A trick item as the views read it: {id, label, display}.
    static QVariantMap itemMap(const trick::Item& item);
    static QVariantList itemList(const trick::Items& items);

signals:
    void revealChanged();

protected:
    /// Starts the reveal show; the caller has already switched to its reveal phase.
    void startRevealShow();
    /// Forgets the show (the pending steps are dropped by the base).
    void stopRevealShow();

private:
    int scaled(int ms) const { return static_cast<int>(ms * timeScale_); }
    bool charging_ = false;
    double timeScale_ = 1;
};

}  // namespace quorvy
