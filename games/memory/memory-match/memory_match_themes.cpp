/*
 * Builds the fixed grids and card themes and hands out references to them. Each list is a
 * function-local static filled on first use, so the references stay valid while the program runs
 * and no start-up order matters. Both lookups by id scan these lists and fall back to the first
 * entry, which makes the order of the entries part of the behaviour.
 */
#include "games/memory/memory-match/memory_match_themes.h"

#include <array>

namespace quorvy::memorymatch {

namespace {

// For faces that are plain text: the same string serves as key and display, and shape and colour
// stay empty.
std::vector<Symbol> textSymbols(std::initializer_list<const char*> faces) {
    std::vector<Symbol> out;
    for (const char* f : faces) out.push_back({f, f, {}, {}});
    return out;
}

Theme makeAnimals() {
    return {"animals", "Animals",
            textSymbols({"🐶", "🐱", "🦊", "🐼", "🐸", "🦁", "🐮", "🐷", "🐵", "🐰", "🐨", "🐯", "🦒", "🦓", "🐘", "🦛",
                         "🦘", "🐿", "🦔", "🦉", "🦅", "🦜", "🐧", "🦆", "🐢", "🐍", "🦎", "🐙", "🦀", "🐬", "🐳", "🦈"})};
}

Theme makeNumbers() {
    Theme t{"numbers", "Numbers", {}};
    for (int n = 1; n <= kSymbolsPerTheme; ++n) t.symbols.push_back({"n" + std::to_string(n), std::to_string(n), {}, {}});
    return t;
}

Theme makeShapes() {
    static constexpr std::array colors{"#ef4444", "#3b82f6", "#10b981", "#f59e0b"};
    static constexpr std::array shapes{"circle", "square", "triangle", "star", "heart", "diamond", "hexagon", "cross"};
    Theme t{"shapes", "Shapes", {}};
    // The key joins form and colour because each form occurs four times. Colour is the outer loop,
    // giving 4 × 8 = 32 symbols with the first eight in one colour.
    for (const char* color : colors)
        for (const char* shape : shapes) t.symbols.push_back({std::string(shape) + "-" + color, "", shape, color});
    return t;
}

Theme makeFlags() {
    // The list must keep exactly 32 different codes: the flag made from a code is also its
    // matching key.
    static constexpr std::array codes{"IN", "US", "GB", "JP", "FR", "DE", "IT", "ES", "BR", "CA", "AU",
                                      "CN", "KR", "RU", "MX", "ZA", "EG", "NG", "AR", "CL", "SE", "NO",
                                      "FI", "DK", "NL", "BE", "CH", "AT", "GR", "TR", "TH", "SG"};
    Theme t{"flags", "Flags", {}};
    for (const char* code : codes) {
        const std::string flag = flagEmoji(code);
        t.symbols.push_back({flag, flag, {}, {}});
    }
    return t;
}

Theme makeEmojis() {
    return {"emojis", "Emojis",
            textSymbols({"😀", "😎", "🤩", "😴", "🤖", "👻", "🎃", "🌟", "🌈", "🍕", "🍩", "🍦", "🎈", "🎁", "⚽", "🏀",
                         "🚀", "🚗", "🚲", "⛵", "🎸", "🥁", "🎨", "🎭", "🧩", "🪁", "🍄", "🌵", "🌸", "⛄", "🔥", "💎"})};
}

}  // namespace

const std::vector<Grid>& grids() {
    static const std::vector<Grid> all{{"4x4", 4, 4, "4 × 4", "8 pairs · easy"},
                                       {"6x6", 6, 6, "6 × 6", "18 pairs · medium"},
                                       {"8x8", 8, 8, "8 × 8", "32 pairs · hard"}};
    return all;
}

const Grid& gridById(std::string_view id) {
    for (const Grid& g : grids())
        if (g.id == id) return g;
    return grids().front();
}

const std::vector<Theme>& themes() {
    // The first theme listed here is also the fallback of themeById.
    static const std::vector<Theme> all{makeAnimals(), makeNumbers(), makeShapes(), makeFlags(), makeEmojis()};
    return all;
}

const Theme& themeById(std::string_view id) {
    for (const Theme& t : themes())
        if (t.id == id) return t;
    return themes().front();
}

std::string flagEmoji(std::string_view countryCode) {
    std::string out;
    for (char c : countryCode) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Letters already encoded are thrown away too, so the caller gets a complete flag or an
        // empty string.
        if (c < 'A' || c > 'Z') return {};
        // Regional indicator symbols U+1F1E6..U+1F1FF, written as UTF-8 (F0 9F 87 A6..BF).
        const unsigned cp = 0x1F1E6u + static_cast<unsigned>(c - 'A');
        out += static_cast<char>(0xF0);
        // For U, cp is 0x1F1FA: the three shifts give 0x1F, 0x07 and 0x3A, hence the bytes F0 9F
        // 87 BA.
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace quorvy::memorymatch
