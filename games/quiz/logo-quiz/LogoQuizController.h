#pragma once
// The Logo & Brand Quiz screen: the logo pack on top of the shared turn quiz. Questions come
// from the built-in marks only, so a round starts at once.

#include "framework/quiz/TurnQuizController.h"

#include <QtQml/qqmlregistration.h>

namespace quorvy {

class LogoQuizController : public TurnQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pack READ pack WRITE setPack NOTIFY changed)
    Q_PROPERTY(QVariantList packOptions READ packOptions CONSTANT)

public:
    explicit LogoQuizController(QObject* parent = nullptr);

    QString pack() const { return pack_; }
    void setPack(const QString& pack);
    QVariantList packOptions() const;
    QString bestText() const override;
    QString counterLabel() const override { return QStringLiteral("Logo"); }

protected:
    QString variantKey() const override { return pack_; }
    quiz::QuestionBuilder makeBuilder() override;
    QString startText() const override { return QStringLiteral("Start guessing"); }
    QString loadingText() const override { return startText(); }  // built in: nothing to wait for
    QString modeSoloDescription() const override { return QStringLiteral("10 logos"); }
    QString modeMultiDescription() const override { return QStringLiteral("take turns guessing"); }
    QStringList soloTitles() const override;
    QString soloSubtitle(int correct, int) const override { return QStringLiteral("%1 of 10 logos named").arg(correct); }
    QString multiSubtitle() const override { return QStringLiteral("Logo legends, all of you!"); }
    QStringList howToPlayLines() const override;

private:
    QString pack_ = QStringLiteral("easy");
};

}  // namespace quorvy
