// Logo & Brand Quiz: the thirty marks and their packs, and the round builder.
#include "games/quiz/logo-quiz/logo_quiz_data.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace quorvy;
using namespace quorvy::logoquiz;

// Checks the links between the two tables, which the compiler cannot see because ids are plain
// strings.
TEST(LogoQuizContent, ThirtyMarksInThreePacksWithUniqueIdsAndNames) {
    ASSERT_EQ(logos().size(), 30u);
    std::set<std::string_view> ids, names;
    for (const Logo& l : logos()) {
        EXPECT_TRUE(ids.insert(l.id).second) << "repeated id " << l.id;
        EXPECT_TRUE(names.insert(l.name).second) << "repeated name " << l.name;
        EXPECT_FALSE(l.name.empty()) << l.id;
        EXPECT_TRUE(std::regex_match(std::string(l.id), std::regex("[a-z]+"))) << l.id;
    }
    ASSERT_EQ(packs().size(), 3u);
    std::set<std::string_view> inPacks;
    // at() throws for a pack id missing here, so a new pack must be added to this map as well.
    const std::map<std::string_view, std::string_view> labels{{"easy", "Easy"}, {"medium", "Medium"}, {"hard", "Hard"}};
    for (const Pack& p : packs()) {
        EXPECT_EQ(labels.at(p.id), p.label);
        EXPECT_EQ(p.logoIds.size(), 10u) << p.id;
        for (auto id : p.logoIds) {
            EXPECT_TRUE(findLogo(id)) << id;
            EXPECT_TRUE(inPacks.insert(id).second) << id << " is in two packs";
        }
    }
    // No id is in two packs, and equal sets mean that none is left out: 3 * 10 = 30 marks.
    EXPECT_EQ(inPacks, ids);
    EXPECT_EQ(findLogo("youtube")->name, "YouTube");
    EXPECT_EQ(findLogo("mastercard")->name, "Mastercard");
    EXPECT_EQ(findLogo("audi")->name, "Audi");
}

TEST(LogoQuizContent, EveryDrawingStartsWithTheTileAndStaysInTheViewBox) {
    int gradients = 0;
    const std::regex url(R"re(url\(#(\w+)\))re");
    // Matches x, y, cx, cy, width and height, and also stroke-width, because a word boundary
    // follows the hyphen. Radii such as rx and the points of a path are not matched. The delimiter
    // re is needed since the pattern holds a bracket followed by a quote.
    const std::regex coord(R"re(\b(c?[xy]|width|height)="(-?[\d.]+)")re");
    // The optional defs block lets a gradient be defined before the tile that is filled with it.
    const std::regex tile(R"re(^(<defs>[\s\S]*</defs>\s*)?<rect width="96" height="96" rx="18" fill="[^"]+"/>)re");
    for (const Logo& l : logos()) {
        // The regex iterators below work on a std::string and keep pointing into it, so this copy
        // has to outlive them.
        const std::string svg(l.svg);
        EXPECT_TRUE(std::regex_search(svg, tile)) << l.id << " must open with the 96 × 96 tile";
        if (svg.find("Gradient") != std::string::npos) ++gradients;
        // Some shape besides the tile.
        EXPECT_GE(std::count(svg.begin(), svg.end(), '<'), 2) << l.id;
        // No outside references: every url() points at a gradient defined in the fragment.
        for (std::sregex_iterator it(svg.begin(), svg.end(), url), end; it != end; ++it)
            EXPECT_NE(svg.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << l.id;
        EXPECT_EQ(svg.find("href"), std::string::npos) << l.id << " must not load anything";
        // Coordinates of plain shapes inside the tile.
        for (std::sregex_iterator it(svg.begin(), svg.end(), coord), end; it != end; ++it) {
            const double v = std::stod((*it)[2].str());
            EXPECT_GE(v, 0) << l.id;
            EXPECT_LE(v, 96) << l.id;
        }
        const std::string doc = svgDocument(l.id);
        EXPECT_NE(doc.find(R"(viewBox="0 0 96 96")"), std::string::npos);
        EXPECT_NE(doc.find(svg), std::string::npos);
    }
    EXPECT_EQ(gradients, 1) << "one mark uses a gradient";
    EXPECT_EQ(svgDocument("nope"), "");
}

// Twenty seeds for each of the three packs give 60 rounds, so the rules are tested on many orders
// and not on one lucky shuffle.
TEST(LogoQuizBuilder, SoloShowsEachPackMarkOnceAndChoicesAreFourDistinctNames) {
    for (const Pack& p : packs()) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const auto round = buildQuestions(p.id, 10, seededRandom(seed));
            ASSERT_EQ(round.size(), 10u);
            std::set<std::string> shown;
            for (const auto& q : round) {
                EXPECT_EQ(q.prompt, "Which brand is this?");
                const Logo* logo = findLogo(q.display);
                ASSERT_TRUE(logo) << q.display;
                EXPECT_EQ(q.answer, logo->name);
                shown.insert(q.display);
                ASSERT_EQ(q.choices.size(), 4u);
                // A set of four means no name is repeated; the count below then shows that the
                // answer is among them.
                EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u);
                EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
            }
            // Ten questions with ten different marks leave no room for a repeat.
            EXPECT_EQ(shown.size(), 10u) << "each of the pack's ten marks once";
            for (const auto& id : shown) EXPECT_NE(std::find(p.logoIds.begin(), p.logoIds.end(), id), p.logoIds.end());
        }
    }
}

TEST(LogoQuizBuilder, ThreePlayersSeeEveryMarkThreeTimesAndDistractorsComeFromAnyPack) {
    // Three players with ten questions each need 30, so the pack of ten is run through three
    // times.
    const auto round = buildQuestions("easy", 30, seededRandom(9));
    ASSERT_EQ(round.size(), 30u);
    std::map<std::string, int> times;
    for (const auto& q : round) ++times[q.display];
    EXPECT_EQ(times.size(), 10u);
    for (const auto& [id, n] : times) EXPECT_EQ(n, 3) << id;

    std::set<std::string_view> easyNames;
    for (auto id : findPack("easy")->logoIds) easyNames.insert(findLogo(id)->name);
    // For a hard mark, 10 of the 29 possible wrong names are easy ones, so one should turn up
    // soon; the search stops after the seed that finds it.
    bool easyDistractorInHard = false;
    for (std::uint64_t seed = 1; seed <= 10 && !easyDistractorInHard; ++seed)
        for (const auto& q : buildQuestions("hard", 10, seededRandom(seed)))
            for (const auto& c : q.choices)
                if (c != q.answer && easyNames.count(c)) easyDistractorInHard = true;
    EXPECT_TRUE(easyDistractorInHard);
    // This call and the next end at the guard in buildQuestions, before any shuffle.
    EXPECT_TRUE(buildQuestions("unknown", 10, seededRandom(1)).empty());
    EXPECT_TRUE(buildQuestions("easy", 0, seededRandom(1)).empty());
}
