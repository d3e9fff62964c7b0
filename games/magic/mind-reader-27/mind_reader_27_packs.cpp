/*
 * Lists the 27-item packs and builds the items of a chosen one, sending unknown ids to the first
 * pack.
 */
#include "games/magic/mind-reader-27/mind_reader_27_packs.h"

namespace quorvy::mindreader27 {

namespace {
#include "games/magic/mind-reader-27/mind_reader_27_data.inc"
}  // namespace

const std::vector<Pack>& packs() {
    static const std::vector<Pack> list{{"numbers", "Numbers", "1 to 27"},
                                        {"symbols", "Symbols", "shapes & colors"},
                                        {"household", "Household", "around the home"},
                                        {"sports", "Sports", "game on"}};
    return list;
}

std::string packId(const std::string& id) {
    for (const Pack& p : packs())
        if (id == p.id) return id;
    return packs().front().id;
}

trick::Items packItems(const std::string& id) {
    // Normalising first means the comparisons below see a listed id; "animals", for instance,
    // becomes "numbers" and reaches the last return.
    const std::string pack = packId(id);
    if (pack == "symbols") return trick::packItems(pack, kSymbols);
    if (pack == "household") return trick::packItems(pack, kHousehold);
    if (pack == "sports") return trick::packItems(pack, kSports);
    // Also reached by any pack added to packs() without a branch above.
    return trick::numberedItems(kItemCount);
}

}  // namespace quorvy::mindreader27
