#pragma once
// The Mind Reader screen: the pack choice, then the 21-item three-pile trick without a
// confirmation round (the kit runs the performance, the reveal show and the record).

#include "framework/trick/ThreePileController.h"

namespace quorvy {

class MindReaderController : public ThreePileController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pack READ pack WRITE setPack NOTIFY changed)
    Q_PROPERTY(QVariantList packOptions READ packOptions CONSTANT)

public:
    explicit MindReaderController(QObject* parent = nullptr);
    QString pack() const { return pack_; }
    void setPack(const QString& id);
    QVariantList packOptions() const;

    /// "Start the show" and "Perform again": a performance of the chosen pack.
    Q_INVOKABLE void start();

private:
    QString pack_ = QStringLiteral("numbers");
};

}  // namespace quorvy
