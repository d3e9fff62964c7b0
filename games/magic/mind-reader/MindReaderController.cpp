/*
 * Connects the pack choice to the three-pile base class without a confirmation round, so three
 * picks lead to the reveal.
 */
#include "games/magic/mind-reader/MindReaderController.h"

#include "games/magic/mind-reader/mind_reader_packs.h"

namespace quorvy {

MindReaderController::MindReaderController(QObject* parent) : ThreePileController(parent) { setWithConfirmRound(false); }

void MindReaderController::setPack(const QString& id) {
    const QString next = QString::fromStdString(mindreader::packId(id.toStdString()));
    // Compares the normalised id, so an unknown id while "numbers" is chosen emits no signal.
    if (next == pack_) return;
    pack_ = next;
    emit changed();
}

QVariantList MindReaderController::packOptions() const { return optionList(mindreader::packs()); }

void MindReaderController::start() { begin(pack_, mindreader::packItems(pack_.toStdString())); }

}  // namespace quorvy
