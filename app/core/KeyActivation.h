#pragma once
// Enter and Return press the focused button, card, chip or option, as Space does.
// Qt Quick Controls 6.4 buttons answer only Space; this filter hands them Return and
// Enter as Space, so every AbstractButton-based control (buttons, item delegates, tab
// buttons, the widgets and the home cards) reacts the same way without code of its own.
// Only the item holding the window's active focus is affected; text fields and game
// boards, which are not buttons, keep their own Return handling.

#include <QObject>

namespace quorvy {

class KeyActivation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    /// Installs one filter on the application (idempotent); removed with `owner`.
    static void install(QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quorvy
