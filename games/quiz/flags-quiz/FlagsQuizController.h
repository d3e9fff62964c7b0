#pragma once
// The Flags & Capitals screen: region pack and quiz type on top of the shared turn
// quiz. Whether this machine draws flag emoji as flags is measured once per run; when
// it does not, only capital questions are asked.

#include "framework/quiz/TurnQuizController.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvy {

class FlagsQuizController : public TurnQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY changed)
    Q_PROPERTY(QString quizType READ quizType WRITE setQuizType NOTIFY changed)
    Q_PROPERTY(bool flagsDrawable READ flagsDrawable NOTIFY changed)
    Q_PROPERTY(QVariantList regionOptions READ regionOptions CONSTANT)
    Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY changed)

public:
    explicit FlagsQuizController(QObject* parent = nullptr);

    QString region() const { return region_; }
    void setRegion(const QString& region);
    QString quizType() const { return type_; }
    void setQuizType(const QString& type);
    bool flagsDrawable() const { return flagsDrawable_; }
    QVariantList regionOptions() const;
    QVariantList typeOptions() const;

    /// Measures once per run whether the US flag emoji draws as one glyph (narrower than
    /// 1.6 times its first regional-indicator letter, at 32 px sans-serif). True when
    /// nothing can be measured.
    static bool measureFlagsDrawable();
    /// The widths measured by the check (flag, single letter), for diagnostics and tests.
    static std::pair<double, double> measuredFlagWidths();

    /// For tests: pretend the device can or cannot draw flags.
    void setFlagsDrawableForTests(bool drawable);

protected:
    QString variantKey() const override { return region_ + u'-' + type_; }
    quiz::QuestionBuilder makeBuilder() override;
    QStringList soloTitles() const override;
    QString multiSubtitle() const override { return QStringLiteral("The world is yours, explorers!"); }
    QStringList howToPlayLines() const override;

private:
    QString region_ = QStringLiteral("asia");
    QString type_ = QStringLiteral("mixed");
    bool flagsDrawable_ = true;
};

}  // namespace quorvy
