#pragma once
// The Mind Reader's item packs (no Qt): 21 items each; the number pack is n1 … n21.

#include "framework/trick/trick_kit.h"

#include <string>
#include <vector>

namespace quorvy::mindreader {

inline constexpr int kItemCount = 21;

struct Pack {
    const char* id;
    const char* label;
    const char* description;
};

/// The "Item pack" options, the default first.
const std::vector<Pack>& packs();
/// `id` when it names a pack, else the first pack's id.
std::string packId(const std::string& id);
/// The pack's 21 items in order (an unknown id gives the first pack).
trick::Items packItems(const std::string& id);

}  // namespace quorvy::mindreader
