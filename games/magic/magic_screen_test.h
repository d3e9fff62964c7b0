#pragma once
// Shared pieces of the magic trick and Bingo screen tests: open a route with a seeded random
// source, the looks to check (all four when pictures are saved with QUORVY_TEST_SHOTS=folder),
// keys, and pressing the pile that holds a secret item.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/random/random_source.h"
#include "framework/trick/ThreePileController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvy::magictest {

using namespace quorvy::screentest;


struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
inline std::vector<Look> looks() {
    std::vector<Look> out{{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"}};
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) {
        out.push_back({"dark", {1280, 900}, "wide-dark"});
        out.push_back({"light", {360, 640}, "small-light"});
    }
    return out;
}

/// The pile (0–2) of the current piles that holds `id`, or -1.
inline int pileHolding(const ThreePileController* c, const QString& id) {
    const QVariantList piles = c->piles();
    for (int p = 0; p < piles.size(); ++p)
        for (const QVariant& item : piles[p].toList())
            if (item.toMap().value("id").toString() == id) return p;
    return -1;
}

/// Points at the pile holding `id`: by number key, or by Left/Down/Right when `arrows`.
inline void pointAt(AppWindow& w, const ThreePileController* c, const QString& id, bool arrows) {
    const int pile = pileHolding(c, id);
    ASSERT_GE(pile, 0) << id.toStdString();
    if (arrows) key(w, pile == 0 ? Qt::Key_Left : pile == 1 ? Qt::Key_Down : Qt::Key_Right);
    else key(w, static_cast<Qt::Key>(Qt::Key_1 + pile));
}

inline QVariantList history(const char* game) { return StatsQueries().historyForGame(game, 20); }

}  // namespace quorvy::magictest
