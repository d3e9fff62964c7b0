/*
 * Offers the round to QML as properties, of which only difficulty can be written. Nearly all of
 * them share the changed signal, so one emit makes the view read the whole state again. The item
 * list has its own signal, so answering a question does not make the view rebuild the picture. The
 * protected overrides are where the base class calls back in: when the look time ends, when the
 * scene is resized, and when it needs the focus targets.
 */
#pragma once
// Picture Recall Quiz: menu → memorize → quiz → over. Owns the scene and its questions,
// the look countdown and the pause after each answer; the view draws and forwards input.

#include "games/memory/picture-recall/picture_recall_rules.h"
#include "games/memory/scene-kit/SceneGameController.h"

#include <QStringList>

namespace quorvy {

class PictureRecallController : public SceneGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(bool glyphChoices READ glyphChoices NOTIFY changed)
    Q_PROPERTY(int correct READ correct NOTIFY changed)

public:
    explicit PictureRecallController(QObject* parent = nullptr);

    QString difficulty() const { return text(difficulty_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(picturerecall::difficulties()); }
    QVariantList items() const { return items_; }
    int questionIndex() const { return index_; }
    int questionCount() const { return static_cast<int>(quiz_.questions.size()); }
    QString prompt() const;
    QStringList choices() const;
    QString answer() const;
    QString picked() const { return picked_; }
    // Derived from picked_ rather than stored, so the two cannot disagree.
    bool revealed() const { return !picked_.isEmpty(); }
    bool glyphChoices() const;
    int correct() const { return correct_; }
    QString bestText() const override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void pick(const QString& choice);
    Q_INVOKABLE void pickNumber(int n);
    void activateFocus() override;

    const picturerecall::Quiz& quiz() const { return quiz_; }
    // Replaces the pause after an answer so that tests need not wait the full 1300 ms for each
    // question.
    void setAnswerMsForTests(int ms) { answerMs_ = ms; }

signals:
    void itemsChanged();

protected:
    void studyFinished() override;
    std::vector<std::pair<double, double>> focusPoints() const override;
    // Keyboard focus applies only while an answer can be given, the same condition that pick()
    // checks.
    bool focusActive() const override { return inPhase(QLatin1String("quiz")) && !revealed(); }
    // Items hold pixel positions, so a new scene size means computing them again; the quiz itself
    // is unchanged.
    void sceneResized() override { rebuildItems(); }

private:
    const picturerecall::Question* current() const;
    void rebuildItems();
    void finish();

    // Points into the static list of difficulties and does not own it. The constructor sets it and
    // setDifficulty only swaps it for another element, so it is not null.
    const picturerecall::Difficulty* difficulty_;
    picturerecall::Quiz quiz_;
    QVariantList items_;
    int index_ = 0;
    int correct_ = 0;
    // The text of the chosen answer, empty while the question is still open.
    QString picked_;
    int answerMs_ = picturerecall::kAnswerMs;
};

}  // namespace quorvy
