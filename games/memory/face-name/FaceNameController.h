#pragma once
// The Face-Name Recall screen: menu → study → quiz → over. Owns the friends, the quiz order,
// the study countdown and the pending advance; the base owns the session and the end record.

#include "framework/session/GameController.h"
#include "games/memory/face-name/face_name_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class FaceNameController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList friends READ friends NOTIFY changed)   // [{name, skin, hairColor, hairStyle, accessory, background}]
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int friendNumber READ friendNumber NOTIFY changed)  // 1-based, in the quiz
    Q_PROPERTY(QVariantMap currentFace READ currentFace NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(int correct READ correct NOTIFY changed)

public:
    /// Delays before the next face after a right and a wrong answer.
    static constexpr int kRightMs = 550;
    static constexpr int kWrongMs = 1300;

    explicit FaceNameController(QObject* parent = nullptr);

    QString difficulty() const { return text(option_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(facename::difficultyOptions()); }
    QVariantList friends() const;
    int remaining() const { return remaining_; }
    int total() const { return static_cast<int>(pairs_.size()); }
    int friendNumber() const { return quizIndex_ + 1; }
    QVariantMap currentFace() const;
    QStringList choices() const { return choices_; }
    QString picked() const { return picked_; }
    /// The right name, once this face is answered.
    QString answer() const { return picked_.isEmpty() ? QString() : currentName(); }
    bool revealed() const { return !picked_.isEmpty(); }
    int correct() const { return correct_; }
    QString bestText() const override;

    /// "Meet the friends" / play again: new friends and the study countdown.
    Q_INVOKABLE void start();
    Q_INVOKABLE void pick(const QString& name);
    Q_INVOKABLE void toMenu();

    /// For tests: a shorter study second, and the friends and order in play.
    void setStudyTickMs(int ms) { studyTickMs_ = ms; }
    const std::vector<facename::Pair>& pairs() const { return pairs_; }
    const std::vector<int>& order() const { return order_; }
    /// For tests: the name of the face on show.
    QString currentName() const;

signals:
    void changed();

private:
    void tickStudy();
    void advance();
    void finish();
    static QVariantMap faceMap(const facename::Pair& pair);

    const facename::DifficultyOption* option_ = &facename::difficultyOptions()[0];
    std::vector<facename::Pair> pairs_;
    std::vector<int> order_;
    int quizIndex_ = 0;
    QStringList choices_;
    QString picked_;
    int correct_ = 0;
    int remaining_ = 0;
    int studyTickMs_ = 1000;
};

}  // namespace quorvy
