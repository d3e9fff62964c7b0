/*
 * Lists the 21-item packs and builds the items of a chosen one. Both steps share packId, so an id
 * that names no pack is treated as the first entry of packs().
 */
#include "games/magic/mind-reader/mind_reader_packs.h"

namespace quorvy::mindreader {

namespace {
#include "games/magic/mind-reader/mind_reader_data.inc"
}  // namespace

const std::vector<Pack>& packs() {
    static const std::vector<Pack> list{{"numbers", "Numbers", "1 to 21"},          {"animals", "Animals", "wild friends"},
                                        {"emojis", "Emojis", "faces & fun"},         {"fruits", "Fruits", "juicy picks"},
                                        {"flags", "Flags", "around the world"},      {"zodiac", "Zodiac & Stars", "signs of the sky"}};
    return list;
}

std::string packId(const std::string& id) {
    for (const Pack& p : packs())
        if (id == p.id) return id;
    return packs().front().id;
}

trick::Items packItems(const std::string& id) {
    // After this, "dinosaurs" has become "numbers", matches no comparison below and gets the
    // numbered items.
    const std::string pack = packId(id);
    if (pack == "animals") return trick::packItems(pack, kAnimals);
    if (pack == "emojis") return trick::packItems(pack, kEmojis);
    if (pack == "fruits") return trick::packItems(pack, kFruits);
    if (pack == "flags") return trick::packItems(pack, kFlags);
    if (pack == "zodiac") return trick::packItems(pack, kZodiac);
    // A pack added to packs() needs its own branch above; without one it would show the numbers 1
    // to 21 under its own label.
    return trick::numberedItems(kItemCount);
}

}  // namespace quorvy::mindreader
