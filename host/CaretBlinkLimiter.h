#pragma once
// A focused text field's blinking caret redraws the window twice a second for as long as it
// stays focused. Like desktop toolkits, the caret stops blinking (and stays shown) once nobody
// has typed, clicked or touched for a while, and blinks again with the next input.

#include <QObject>
#include <QTimer>

class QStyleHints;

namespace quorvy {

class CaretBlinkLimiter : public QObject {
public:
    /// Watches the application's input; `quietMs` without input stops the blinking.
    explicit CaretBlinkLimiter(QStyleHints* hints, int quietMs = 10000, QObject* parent = nullptr);
    ~CaretBlinkLimiter() override;

    bool blinking() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopBlinking();

    QStyleHints* hints_;
    int flashTime_;
    QTimer quiet_;
};

}  // namespace quorvy
