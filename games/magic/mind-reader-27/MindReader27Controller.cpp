/*
 * Connects the pack choice to the three-pile base class, with a confirmation round after the three
 * picks; start() hands the base the pack id and its items.
 */
#include "games/magic/mind-reader-27/MindReader27Controller.h"

#include "games/magic/mind-reader-27/mind_reader_27_packs.h"

namespace quorvy {

MindReader27Controller::MindReader27Controller(QObject* parent) : ThreePileController(parent) { setWithConfirmRound(true); }

void MindReader27Controller::setPack(const QString& id) {
    const QString next = QString::fromStdString(mindreader27::packId(id.toStdString()));
    // The id is normalised first, so an unknown id counts as "numbers" and signals nothing if that
    // is already chosen.
    if (next == pack_) return;
    pack_ = next;
    emit changed();
}

QVariantList MindReader27Controller::packOptions() const { return optionList(mindreader27::packs()); }

void MindReader27Controller::start() { begin(pack_, mindreader27::packItems(pack_.toStdString())); }

}  // namespace quorvy
