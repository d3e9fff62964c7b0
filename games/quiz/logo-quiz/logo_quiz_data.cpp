/*
 * Holds two fixed tables, the marks and the packs, and turns them into pictures and quiz rounds.
 * Packs name their marks by id, and findLogo resolves such an id to the entry with the name and
 * the drawing. buildQuestions puts the id into a question as what to display and the name as its
 * answer; the same id given to svgDocument yields the picture. Both tables are built on first use
 * and never change afterwards, so the lookups can hand out plain pointers into them.
 */
#include "games/quiz/logo-quiz/logo_quiz_data.h"

namespace quorvy::logoquiz {

// Our own playful renderings: a few flat shapes in each brand's colours, drawn to read
// at 120 px. None is traced from a brand's artwork.
const std::vector<Logo>& logos() {
    // The literals need the delimiter svg because some fragments contain a closing bracket
    // followed by a quote, which would end a plain raw string early. Shapes are painted in the
    // order written, so the tile comes before the mark, and LEGO draws its word twice: a thick
    // black outline, then the white letters over it. Google's arcs lie on a circle of radius 22
    // around (48, 48), so their points at 45 degrees are 48 + 15.56 = 63.56 and 48 - 15.56 =
    // 32.44.
    static const std::vector<Logo> all{
        // Easy
        {"mcdonalds", "McDonald's", R"svg(<rect width="96" height="96" rx="18" fill="#da291c"/>
<path d="M16 78 C16 12 47 12 48 58 C49 12 80 12 80 78" fill="none" stroke="#ffc72c" stroke-width="10"/>)svg"},
        {"youtube", "YouTube", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<rect x="10" y="26" width="76" height="44" rx="12" fill="#ff0000"/>
<path d="M40 36 L62 48 L40 60 Z" fill="#ffffff"/>)svg"},
        {"apple", "Apple", R"svg(<rect width="96" height="96" rx="18" fill="#f2f2f4"/>
<path d="M48 36 C42 32 36 31 31 33 C23 37 20 46 22 56 C24 67 31 79 38 80 C42 81 44 78 48 78 C52 78 54 81 58 80 C64 79 70 70 73 62 C66 59 62 52 62 46 C62 40 66 35 70 33 C66 29 61 28 57 29 C53 30 51 33 48 36 Z" fill="#1d1d1f"/>
<path d="M48 30 C47 22 53 15 61 14 C62 22 56 29 48 30 Z" fill="#1d1d1f"/>)svg"},
        {"nike", "Nike", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<path d="M24 46 C12 58 10 68 18 70 C26 72 40 66 88 44 C52 56 34 62 28 60 C22 58 22 52 24 46 Z" fill="#111111"/>)svg"},
        {"adidas", "Adidas", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<path d="M15 62 L28 62 L35 50 L22 50 Z" fill="#000000"/>
<path d="M32 62 L45 62 L58 40 L45 40 Z" fill="#000000"/>
<path d="M49 62 L62 62 L81 30 L68 30 Z" fill="#000000"/>
<text x="48" y="84" text-anchor="middle" font-family="sans-serif" font-size="17" font-weight="bold" fill="#000000">adidas</text>)svg"},
        {"lego", "LEGO", R"svg(<rect width="96" height="96" rx="18" fill="#e3000b"/>
<rect x="7" y="7" width="82" height="82" rx="13" fill="none" stroke="#ffed00" stroke-width="4"/>
<text x="48" y="59" text-anchor="middle" font-family="sans-serif" font-size="25" font-weight="bold" fill="none" stroke="#000000" stroke-width="7" stroke-linejoin="round">LEGO</text>
<text x="48" y="59" text-anchor="middle" font-family="sans-serif" font-size="25" font-weight="bold" fill="#ffffff" stroke="#ffed00" stroke-width="1.5">LEGO</text>)svg"},
        {"whatsapp", "WhatsApp", R"svg(<rect width="96" height="96" rx="18" fill="#25d366"/>
<path d="M22 78 L27 62 C24 57 22 52 22 46 C22 32 34 20 48 20 C62 20 74 32 74 46 C74 60 62 72 48 72 C43 72 38 71 34 68 Z" fill="none" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>
<path d="M37 33 C34 34 33 38 34 42 C37 51 45 59 54 62 C58 63 62 61 62 58 L62 54 L55 51 L52 55 C47 53 43 49 41 44 L45 41 L42 33 Z" fill="#ffffff"/>)svg"},
        {"windows", "Windows", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<rect x="20" y="20" width="26" height="26" fill="#0078d4"/>
<rect x="50" y="20" width="26" height="26" fill="#0078d4"/>
<rect x="20" y="50" width="26" height="26" fill="#0078d4"/>
<rect x="50" y="50" width="26" height="26" fill="#0078d4"/>)svg"},
        {"android", "Android", R"svg(<rect width="96" height="96" rx="18" fill="#073042"/>
<path d="M32 44 L24 31 M64 44 L72 31" stroke="#3ddc84" stroke-width="4" stroke-linecap="round"/>
<path d="M18 70 A30 30 0 0 1 78 70 Z" fill="#3ddc84"/>
<circle cx="36" cy="57" r="4" fill="#073042"/>
<circle cx="60" cy="57" r="4" fill="#073042"/>)svg"},
        {"google", "Google", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<path d="M28.95 37 A22 22 0 0 1 63.56 32.44" fill="none" stroke="#ea4335" stroke-width="12"/>
<path d="M32.44 63.56 A22 22 0 0 1 28.95 37" fill="none" stroke="#fbbc05" stroke-width="12"/>
<path d="M63.56 63.56 A22 22 0 0 1 32.44 63.56" fill="none" stroke="#34a853" stroke-width="12"/>
<path d="M70 48 A22 22 0 0 1 63.56 63.56" fill="none" stroke="#4285f4" stroke-width="12"/>
<rect x="48" y="42" width="28" height="11" fill="#4285f4"/>)svg"},
        // Medium
        {"pepsi", "Pepsi", R"svg(<rect width="96" height="96" rx="18" fill="#0b2a6f"/>
<circle cx="48" cy="48" r="29" fill="#ffffff"/>
<path d="M20.1 45.6 A28 28 0 0 1 75 40.8 C60 52 38 34 20.1 45.6 Z" fill="#e32934"/>
<path d="M74.3 57.6 A28 28 0 0 1 20.4 52.9 C36 48 56 64 74.3 57.6 Z" fill="#005cb4"/>)svg"},
        {"amazon", "Amazon", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<text x="48" y="50" text-anchor="middle" font-family="sans-serif" font-size="19" font-weight="bold" fill="#111111">amazon</text>
<path d="M20 58 C36 70 58 70 72 60" fill="none" stroke="#ff9900" stroke-width="5" stroke-linecap="round"/>
<path d="M64 56 L74 58 L71 67" fill="none" stroke="#ff9900" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>)svg"},
        {"instagram", "Instagram", R"svg(<defs><linearGradient id="ig" x1="0" y1="1" x2="1" y2="0">
<stop offset="0" stop-color="#feda75"/><stop offset="0.3" stop-color="#fa7e1e"/><stop offset="0.6" stop-color="#d62976"/><stop offset="1" stop-color="#4f5bd5"/>
</linearGradient></defs>
<rect width="96" height="96" rx="18" fill="url(#ig)"/>
<rect x="22" y="22" width="52" height="52" rx="15" fill="none" stroke="#ffffff" stroke-width="6"/>
<circle cx="48" cy="48" r="12" fill="none" stroke="#ffffff" stroke-width="6"/>
<circle cx="63" cy="33" r="3.5" fill="#ffffff"/>)svg"},
        {"facebook", "Facebook", R"svg(<rect width="96" height="96" rx="18" fill="#1877f2"/>
<path d="M52 84 V54 H63 L65 42 H52 V35 C52 31 54 29 58 29 H65 V18 C62 17 58 17 55 17 C45 17 40 23 40 33 V42 H30 V54 H40 V84 Z" fill="#ffffff"/>)svg"},
        {"mercedes", "Mercedes-Benz", R"svg(<rect width="96" height="96" rx="18" fill="#1c1c1e"/>
<circle cx="48" cy="48" r="32" fill="none" stroke="#c8cbd0" stroke-width="4"/>
<path d="M48 18 L52.3 45.5 L73.9 63 L48 53 L22.1 63 L43.7 45.5 Z" fill="#c8cbd0"/>)svg"},
        {"bmw", "BMW", R"svg(<rect width="96" height="96" rx="18" fill="#e8eef7"/>
<circle cx="48" cy="48" r="35" fill="#111111"/>
<circle cx="48" cy="48" r="35" fill="none" stroke="#9ca3af" stroke-width="1.5"/>
<circle cx="48" cy="48" r="22" fill="#ffffff"/>
<path d="M48 48 V26 A22 22 0 0 0 26 48 Z" fill="#1c69d4"/>
<path d="M48 48 V70 A22 22 0 0 0 70 48 Z" fill="#1c69d4"/>
<text x="32.5" y="27.5" text-anchor="middle" font-family="sans-serif" font-size="10" font-weight="bold" fill="#ffffff" transform="rotate(-38 32.5 24)">B</text>
<text x="48" y="23" text-anchor="middle" font-family="sans-serif" font-size="10" font-weight="bold" fill="#ffffff">M</text>
<text x="63.5" y="27.5" text-anchor="middle" font-family="sans-serif" font-size="10" font-weight="bold" fill="#ffffff" transform="rotate(38 63.5 24)">W</text>)svg"},
        {"shell", "Shell", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<path d="M24 62 C14 40 28 16 48 16 C68 16 82 40 72 62 L60 72 H36 Z" fill="#fbce07" stroke="#dd1d21" stroke-width="4" stroke-linejoin="round"/>
<path d="M48 70 L48 20 M48 70 L37 22 M48 70 L59 22 M48 70 L28 30 M48 70 L68 30 M48 70 L23 44 M48 70 L73 44" stroke="#dd1d21" stroke-width="3" stroke-linecap="round"/>
<rect x="34" y="70" width="28" height="9" rx="2" fill="#dd1d21"/>)svg"},
        {"dominos", "Domino's", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<g transform="rotate(-45 48 48)">
<rect x="32" y="17" width="32" height="30" rx="5" fill="#e31837"/>
<rect x="32" y="49" width="32" height="30" rx="5" fill="#006491"/>
<circle cx="48" cy="32" r="5" fill="#ffffff"/>
<circle cx="41" cy="58" r="5" fill="#ffffff"/>
<circle cx="55" cy="70" r="5" fill="#ffffff"/>
</g>)svg"},
        {"toyota", "Toyota", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<ellipse cx="48" cy="48" rx="36" ry="24" fill="none" stroke="#eb0a1e" stroke-width="5"/>
<ellipse cx="48" cy="52" rx="10" ry="20" fill="none" stroke="#eb0a1e" stroke-width="5"/>
<ellipse cx="48" cy="38" rx="24" ry="9" fill="none" stroke="#eb0a1e" stroke-width="5"/>)svg"},
        {"starbucks", "Starbucks", R"svg(<rect width="96" height="96" rx="18" fill="#00704a"/>
<circle cx="48" cy="48" r="36" fill="#ffffff"/>
<circle cx="48" cy="48" r="31" fill="#00704a"/>
<path d="M48 14 L50.4 20 L56.8 20.3 L51.8 24.3 L53.5 30.5 L48 27 L42.5 30.5 L44.2 24.3 L39.2 20.3 L45.6 20 Z" fill="#ffffff"/>
<path d="M34 40 L38 31 L43 37 L48 30 L53 37 L58 31 L62 40 Z" fill="#ffffff"/>
<path d="M36 42 C28 52 36 62 28 74 L35 75 C42 63 35 53 41 44 Z" fill="#ffffff"/>
<path d="M60 42 C68 52 60 62 68 74 L61 75 C54 63 61 53 55 44 Z" fill="#ffffff"/>
<ellipse cx="48" cy="53" rx="9" ry="11" fill="#ffffff"/>
<circle cx="44.5" cy="51" r="1.6" fill="#00704a"/>
<circle cx="51.5" cy="51" r="1.6" fill="#00704a"/>
<path d="M44.5 58 C46.5 60 49.5 60 51.5 58" fill="none" stroke="#00704a" stroke-width="1.6" stroke-linecap="round"/>)svg"},
        // Hard
        {"audi", "Audi", R"svg(<rect width="96" height="96" rx="18" fill="#f4f4f5"/>
<circle cx="24" cy="48" r="11" fill="none" stroke="#8b8f96" stroke-width="3.5"/>
<circle cx="40" cy="48" r="11" fill="none" stroke="#8b8f96" stroke-width="3.5"/>
<circle cx="56" cy="48" r="11" fill="none" stroke="#8b8f96" stroke-width="3.5"/>
<circle cx="72" cy="48" r="11" fill="none" stroke="#8b8f96" stroke-width="3.5"/>)svg"},
        {"mastercard", "Mastercard", R"svg(<rect width="96" height="96" rx="18" fill="#f5f5f5"/>
<circle cx="38" cy="48" r="20" fill="#eb001b"/>
<circle cx="58" cy="48" r="20" fill="#f79e1b" fill-opacity="0.9"/>)svg"},
        {"visa", "Visa", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<rect x="10" y="20" width="76" height="10" rx="3" fill="#1a1f71"/>
<rect x="10" y="66" width="76" height="10" rx="3" fill="#f7b600"/>
<text x="48" y="59" text-anchor="middle" font-family="sans-serif" font-size="28" font-weight="bold" font-style="italic" fill="#1a1f71">VISA</text>)svg"},
        {"chrome", "Chrome", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<path d="M48 48 L22 33 A30 30 0 0 1 74 33 Z" fill="#db4437"/>
<path d="M48 48 L74 33 A30 30 0 0 1 48 78 Z" fill="#f4b400"/>
<path d="M48 48 L48 78 A30 30 0 0 1 22 33 Z" fill="#0f9d58"/>
<circle cx="48" cy="48" r="14" fill="#ffffff"/>
<circle cx="48" cy="48" r="10.5" fill="#4285f4"/>)svg"},
        {"spotify", "Spotify", R"svg(<rect width="96" height="96" rx="18" fill="#191414"/>
<circle cx="48" cy="48" r="32" fill="#1db954"/>
<path d="M27 38 C42 32 58 33 70 40" fill="none" stroke="#191414" stroke-width="6" stroke-linecap="round"/>
<path d="M30 50 C43 45 56 46 66 52" fill="none" stroke="#191414" stroke-width="5" stroke-linecap="round"/>
<path d="M33 61 C44 57 54 58 62 62" fill="none" stroke="#191414" stroke-width="4" stroke-linecap="round"/>)svg"},
        {"snapchat", "Snapchat", R"svg(<rect width="96" height="96" rx="18" fill="#fffc00"/>
<path d="M48 18 C36 18 30 27 30 38 V44 C27 44 24 44 24 47 C24 50 29 50 30 52 C28 58 22 62 18 64 C20 67 25 67 27 69 C28 72 30 74 34 73 C38 72 42 77 48 77 C54 77 58 72 62 73 C66 74 68 72 69 69 C71 67 76 67 78 64 C74 62 68 58 66 52 C67 50 72 50 72 47 C72 44 69 44 66 44 V38 C66 27 60 18 48 18 Z" fill="#ffffff" stroke="#111111" stroke-width="3" stroke-linejoin="round"/>)svg"},
        {"xbox", "Xbox", R"svg(<rect width="96" height="96" rx="18" fill="#107c10"/>
<circle cx="48" cy="48" r="31" fill="#ffffff"/>
<path d="M27 26 C40 36 56 56 66 72 M69 26 C56 36 40 56 30 72" fill="none" stroke="#107c10" stroke-width="10"/>)svg"},
        {"playstation", "PlayStation", R"svg(<rect width="96" height="96" rx="18" fill="#003791"/>
<path d="M38 16 L38 72 L49 76 L49 29 C55 29 58 32 58 39 C58 45 55 48 51 47 L51 59 C64 62 72 55 72 42 C72 28 64 22 38 16 Z" fill="#ffffff"/>
<path d="M14 67 C12 71 18 75 28 74 L46 69 V62 L30 67 C26 68 24 66 28 64 L46 58 V52 L27 58 C19 60 15 63 14 67 Z" fill="#ffffff"/>
<path d="M52 64 L71 58 C77 56 79 60 73 62 L52 69 V76 L75 69 C86 65 85 53 72 54 L52 58 Z" fill="#ffffff"/>)svg"},
        {"twitch", "Twitch", R"svg(<rect width="96" height="96" rx="18" fill="#9146ff"/>
<path d="M28 18 L20 30 V72 H34 V82 L44 72 H56 L76 52 V18 Z" fill="#ffffff"/>
<path d="M30 25 H69 V49 L59 59 H45 L37 67 V59 H30 Z" fill="#9146ff"/>
<rect x="43" y="34" width="6" height="15" fill="#ffffff"/>
<rect x="57" y="34" width="6" height="15" fill="#ffffff"/>)svg"},
        {"slack", "Slack", R"svg(<rect width="96" height="96" rx="18" fill="#ffffff"/>
<rect x="16" y="36" width="30" height="10" rx="5" fill="#36c5f0"/>
<rect x="36" y="20" width="10" height="12" rx="5" fill="#36c5f0"/>
<rect x="50" y="16" width="10" height="30" rx="5" fill="#2eb67d"/>
<rect x="64" y="36" width="12" height="10" rx="5" fill="#2eb67d"/>
<rect x="50" y="50" width="30" height="10" rx="5" fill="#ecb22e"/>
<rect x="50" y="64" width="10" height="12" rx="5" fill="#ecb22e"/>
<rect x="36" y="50" width="10" height="30" rx="5" fill="#e01e5a"/>
<rect x="20" y="50" width="12" height="10" rx="5" fill="#e01e5a"/>)svg"},
    };
    // The views in the entries point at string literals and the vector is static, so pointers and
    // views taken from it may be kept while the program runs.
    return all;
}

// The ids must match entries of logos() exactly: a misspelt one still compiles, but buildQuestions
// then leaves out its questions. Each mark belongs to one pack, and the three lists of ten cover
// all thirty. The controller uses the pack id as the variant key for results, so a renamed id
// would no longer match scores kept under the old one. Its starting value, easy, has to stay a
// valid id.
const std::vector<Pack>& packs() {
    static const std::vector<Pack> all{
        {"easy", "Easy", "brands kids spot everywhere",
         {"mcdonalds", "youtube", "apple", "nike", "adidas", "lego", "whatsapp", "windows", "android", "google"}},
        {"medium", "Medium", "food, cars & apps",
         {"pepsi", "amazon", "instagram", "facebook", "mercedes", "bmw", "shell", "dominos", "toyota", "starbucks"}},
        {"hard", "Hard", "trickier marks",
         {"audi", "mastercard", "visa", "chrome", "spotify", "snapchat", "xbox", "playstation", "twitch", "slack"}},
    };
    return all;
}

// Compares ids exactly, so youtube is found and YouTube is not. Returns null when nothing matches,
// which svgDocument and buildQuestions check. If two marks had the same id, the first would hide
// the second.
const Logo* findLogo(std::string_view id) {
    // The loop variable must be a reference: its address is returned, and a copy would be gone
    // after the loop.
    for (const Logo& l : logos())
        if (l.id == id) return &l;
    return nullptr;
}

// Searches by id, not by label: medium is found, Medium gives null. The controller relies on that
// null to refuse an unknown pack.
const Pack* findPack(std::string_view id) {
    for (const Pack& p : packs())
        if (p.id == id) return &p;
    return nullptr;
}

// Puts the stored fragment between an opening and a closing svg tag. The fragment has no root
// element of its own, so it cannot be parsed as a document without this wrapper.
std::string svgDocument(std::string_view id) {
    const Logo* logo = findLogo(id);
    // An empty string is not a valid SVG document, whereas an svg element without content would
    // still parse.
    if (!logo) return {};
    // The view box fixes the coordinate system of the drawings and lets a renderer scale them: at
    // 120 px each unit becomes 120 / 96 = 1.25 px, so the tile's corner radius of 18 is drawn as
    // 22.5 px.
    std::string out = R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" viewBox="0 0 96 96" width="96" height="96">)";
    out += logo->svg;
    out += "</svg>";
    return out;
}

// Shuffles the pack once, then walks through it as often as count needs, picking new wrong names
// for each question. The generator serves the pack first, then in each question the wrong names
// and the choices, so a shuffle added in between would change the rounds a seeded generator gives.
std::vector<quiz::QuizQuestion> buildQuestions(std::string_view packId, int count, const Random& random) {
    std::vector<quiz::QuizQuestion> out;
    const Pack* pack = findPack(packId);
    // These checks protect the steps below: an empty pack would make the remainder a division by
    // zero, and a negative count would turn into a huge size in reserve.
    if (!pack || pack->logoIds.empty() || count <= 0) return out;
    // The shuffled ids are a new list, so the pack table keeps its order. This is done once,
    // outside the loop: a new shuffle for each pass could put the same mark last in one pass and
    // first in the next.
    const auto order = quiz::shuffled(pack->logoIds, random);
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // The remainder starts the same order again when the pack runs out. With ten marks, k = 9
        // shows order[9], k = 10 shows order[0] again and k = 23 shows order[3], so two showings
        // of a mark are at least ten questions apart.
        const Logo* logo = findLogo(order[static_cast<std::size_t>(k) % order.size()]);
        // A pack id without an entry in logos() is passed over and not replaced, so the result can
        // be shorter than count: one such id among ten leaves 9 questions out of 10.
        if (!logo) continue;
        std::vector<std::string> others;
        // Takes the names from the whole table, not just this pack: 30 marks leave 29 candidates.
        // Marks are told apart by id here, so names have to be unique too, or the right answer
        // could also appear as a wrong choice.
        for (const Logo& l : logos())
            if (l.id != logo->id) others.emplace_back(l.name);
        // Shuffling the whole list and taking its first three gives three different names without
        // a check for repeats.
        others = quiz::shuffled(std::move(others), random);
        quiz::QuizQuestion q;
        q.prompt = std::string(kPrompt);
        q.display = std::string(logo->id);
        q.answer = std::string(logo->name);
        // Reading others[0] to others[2] requires at least four marks in logos(), three besides
        // the one shown.
        q.choices = {q.answer, others[0], others[1], others[2]};
        // Without this shuffle the right answer would be the first choice in every question.
        q.choices = quiz::shuffled(std::move(q.choices), random);
        out.push_back(std::move(q));
    }
    return out;
}

}  // namespace quorvy::logoquiz
