// Profiles and settings over the real database file: names, deletion, settings records,
// the store operations, and what survives a restart.

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"
#include "data/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>

using namespace quorvy;
using namespace quorvy::testing;

namespace {

// The member order matters: the database needs the folder and the messages, and both services need
// the database. Members are destroyed in reverse, so the database closes before its folder is
// deleted.
class LocalStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(false);
    std::shared_ptr<DatabaseService> db =
        std::make_shared<DatabaseService>(messages, dir.filePath(DatabaseService::kFileName));
    SettingsService settings{db};
    ProfileService profiles{db};

    QStringList names() {
        QStringList out;
        for (const auto& p : profiles.getProfiles()) out << p.name;
        return out;
    }
    int count(const QString& sql) { return db->connection().scalar(sql).toInt(); }
};

// Denies reading one table, so a read fails while writes still work.
int denyReads(void* table, int action, const char* name, const char*, const char*, const char*) {
    return action == SQLITE_READ && name && qstrcmp(name, static_cast<const char*>(table)) == 0 ? SQLITE_DENY : SQLITE_OK;
}

}  // namespace

TEST_F(LocalStore, NamesAreNormalisedAndUniqueIgnoringCaseAndSpaces) {
    const qint64 anna = profiles.createProfile("  Anna   Lee ", "fox", "kid").id;
    const qint64 ben = profiles.createProfile("Ben", "owl", "teen").id;
    profiles.createProfile("Émile", "cat", "adult");
    struct Case {
        const char* what;
        std::function<void()> op;
        bool duplicate;
    };
    // The cases run in order on one database, and the list of names checked afterwards depends on
    // them. The own-name rename turns "Anna Lee" into "ANNA lee", and the last case adds "Anna
    // Lea".
    const Case cases[] = {
        {"same name in lower case", [&] { profiles.createProfile("anna lee", "cat", "kid"); }, true},
        {"tabs and doubled spaces", [&] { profiles.createProfile("ANNA\t  LEE", "cat", "kid"); }, true},
        {"accented capital", [&] { profiles.createProfile("émile", "cat", "kid"); }, true},
        {"a no-break space inside", [&] { profiles.createProfile(QString::fromUtf8("Anna\u00a0Lee"), "cat", "kid"); }, true},
        {"an ideographic and a thin space", [&] { profiles.createProfile(QString::fromUtf8("Anna\u3000\u2009Lee\u2007"), "cat", "kid"); }, true},
        {"renaming onto another profile", [&] { profiles.updateProfile(ben, {QString(" anna LEE"), {}, {}}); }, true},
        {"renaming to its own name in another case", [&] { profiles.updateProfile(anna, {QString("ANNA  lee "), {}, {}}); }, false},
        {"a different name", [&] { profiles.createProfile("Anna Lea", "cat", "kid"); }, false},
    };
    int duplicates = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.duplicate) {
            EXPECT_THROW(c.op(), DuplicateProfileNameError);
            ++duplicates;
        } else {
            EXPECT_NO_THROW(c.op());
        }
    }
    // A rename keeps the profile's place in the list, so "ANNA lee" still comes first.
    EXPECT_EQ(names(), (QStringList{"ANNA lee", "Ben", "Émile", "Anna Lea"}));
    EXPECT_EQ(profiles.findByName(" anna   LEE")->id, anna);
    EXPECT_EQ(normaliseProfileName(QString::fromUtf8("\u00a0Sam\u202fLee\u00a0")), "Sam Lee");
    // The second argument is the profile to leave out of the check. "Anna Lee" belongs to anna, so
    // it is free for her to keep but taken for ben.
    EXPECT_TRUE(profiles.isNameAvailable("Anna Lee", anna));
    EXPECT_FALSE(profiles.isNameAvailable("Anna Lee", ben));
    // Each refusal also shows the generic saving toast.
    EXPECT_EQ(toastTexts(*messages), QStringList(duplicates, "Something went wrong while saving your data"));
    // The unique index holds even for a writer that skips the check.
    EXPECT_THROW(db->connection().exec("INSERT INTO profiles (name, nameKey, createdAt) VALUES ('x', 'ben', 1)"), SqliteError);
    // A name of nothing but spaces is a wrong argument, not a duplicate. These last checks come
    // after the toast comparison, so toasts they may show are not counted in it.
    EXPECT_THROW(profiles.createProfile(" \t ", "cat", "kid"), std::invalid_argument);
    EXPECT_THROW(profiles.updateProfile(999, {QString("Nobody"), {}, {}}), ProfileNotFoundError);
}

TEST_F(LocalStore, DeletingAProfileRemovesExactlyItsRows) {
    const qint64 a = profiles.createProfile("A", "cat", "kid").id;
    const qint64 b = profiles.createProfile("B", "dog", "kid").id;
    // Both profiles get the same rows, so B's rows still being there shows that the delete picks
    // by profile and does not empty the tables.
    for (qint64 id : {a, b}) {
        auto s = db->prepare("INSERT INTO gameStats (profileId, gameId, variant) VALUES (?, 'sudoku', 'easy')");
        s.bind(1, id).run();
        s = db->prepare("INSERT INTO gameState (profileId, gameId, savedState) VALUES (?, 'chess', '{}')");
        s.bind(1, id).run();
        // Adds two plays per profile, which is why gamePlays expects 2 rows for B below and the
        // other tables 1.
        s = db->prepare("INSERT INTO gamePlays (profileId, gameId) VALUES (?, 'sudoku'), (?, 'chess')");
        s.bind(1, id).bind(2, id).run();
    }
    db->connection().exec("INSERT INTO gamePlays (profileId, playerName, gameId) VALUES (NULL, 'Guest', 'ludo')");
    profiles.deleteProfile(a);
    EXPECT_EQ(names(), QStringList{"B"});
    for (const char* table : {"gameStats", "gameState", "gamePlays"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE profileId = %2").arg(table).arg(a)), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE profileId = %2").arg(table).arg(b)),
                  qstrcmp(table, "gamePlays") == 0 ? 2 : 1);
    }
    EXPECT_EQ(count("SELECT count(*) FROM gamePlays WHERE profileId IS NULL"), 1) << "guest rows stay";
    // A new profile never takes the deleted one's id.
    EXPECT_GT(profiles.createProfile("C", "owl", "kid").id, b);
}

TEST_F(LocalStore, FirstReadStoresTheDefaultsAndOddStoredValuesFallBack) {
    // Reading from the empty table gives the defaults and also stores them, as the count below
    // confirms.
    EXPECT_EQ(settings.getSettings(), Settings{});
    EXPECT_EQ(count("SELECT count(*) FROM appSettings WHERE id = 'app' AND theme = 'light' AND soundEnabled = 1 "
                    "AND activeProfileId IS NULL"),
              1);
    Settings changed = settings.setTheme("dark");
    // No profile 7 exists here: the settings record keeps the id without checking it. Each setter
    // returns the whole record, so the theme set just before is still in it.
    changed = settings.setActiveProfile(7);
    EXPECT_EQ(changed.theme, "dark");
    EXPECT_EQ(settings.setSoundEnabled(false), (Settings{7, "dark", false}));
    EXPECT_EQ(settings.setActiveProfile(std::nullopt), (Settings{std::nullopt, "dark", false}));
    EXPECT_THROW(settings.setTheme("purple"), std::invalid_argument);

    // Raw SQL gets past the setter's check, and SQLite lets a column hold text such as 'abc' that
    // does not fit its type. Each of the three values falls back to its own default, without an
    // exception.
    db->connection().exec("UPDATE appSettings SET theme = 'purple', soundEnabled = NULL, activeProfileId = 'abc'");
    EXPECT_EQ(settings.getSettings(), Settings{});
}

// A setter changes one field of a whole record. If it took the defaults from a failed read for the
// stored record and wrote them back, profile 3 and the dark theme would be lost, so it must throw
// instead.
TEST_F(LocalStore, SettingsUpdateWhoseReadFailedWritesNothing) {
    settings.setActiveProfile(3);
    settings.setTheme("dark");
    LogCapture log;
    // The callback gets a pointer to this array, so it must live until the authorizer is removed.
    // It is an array, not a literal, because the parameter is a non-const pointer.
    char table[] = "appSettings";
    sqlite3_set_authorizer(db->connection().handle(), &denyReads, table);
    EXPECT_EQ(settings.getSettings(), Settings{}) << "a failed read gives the defaults";
    EXPECT_EQ(log.count("SettingsService.getSettings failed"), 1);
    EXPECT_ANY_THROW(settings.setSoundEnabled(false));
    // Reads must be allowed again before the stored record can be checked.
    sqlite3_set_authorizer(db->connection().handle(), nullptr, nullptr);
    EXPECT_EQ(settings.getSettings(), (Settings{3, "dark", true})) << "the stored record is as it was";
    // Only the refused update shows a toast. The failed read is logged and nothing more.
    EXPECT_EQ(toastTexts(*messages), QStringList{"Something went wrong while saving your data"});
}

TEST(FreeAccountProfileName, FirstFreeNumberThenTheTime) {
    struct Case {
        const char* displayName;
        std::set<QString> taken;
        const char* expected;
    };
    // Holds "sam" and "sam 2" up to "sam 99", so every number that is tried is taken and the name
    // falls back to the time passed in.
    std::set<QString> all{"sam"};
    for (int n = 2; n <= 99; ++n) all.insert(QStringLiteral("sam %1").arg(n));
    // The number is the first gap from 2 up, not one past the highest: with "sam" and "sam 3"
    // taken the result is "Sam 2". A blank display name is treated as "Player" and then numbered
    // in the same way.
    const Case cases[] = {
        {"  Sam  ", {}, "Sam"},
        {"Sam", {"sam"}, "Sam 2"},
        {"Sam", {"sam", "sam 2", "sam 3"}, "Sam 4"},
        {"Sam", {"sam", "sam 3"}, "Sam 2"},
        {"", {}, "Player"},
        {"   ", {"player"}, "Player 2"},
        {"Sam", all, "Sam 1765000000000"},
        {"Sam  Lee", {"sam lee"}, "Sam Lee 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName);
        // The taken sets hold name keys in lower case, so a candidate such as "Sam 2" is turned
        // into its key "sam 2" before the lookup.
        const auto taken = [&](const QString& n) { return c.taken.count(profileNameKey(n)) > 0; };
        EXPECT_EQ(freeAccountProfileName(c.displayName, taken, 1765000000000), c.expected);
    }
}

// The store operations, over a whole application context on a temporary data folder.
class StoreActions : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    // Calling this again plays a restart on the same folder. The old context is dropped first,
    // since plain assignment would build the new one while the old still had the database open.
    // References from store() and actions() end with the old context, so fetch them anew after
    // each start.
    void start() {
        context.reset();
        StartOptions options;
        options.dataDir = dir.path();
        context = std::make_unique<AppContext>(options);
        context->initApp();
    }
    AppStore& store() { return *context->appStore(); }
    ProfileActions& actions() { return *context->profiles(); }
    // Gives an empty string when no profile is active.
    QString activeName() { return store().activeProfile().toMap().value("name").toString(); }
    QStringList names() {
        QStringList out;
        for (const auto& p : store().profiles()) out << p.toMap().value("name").toString();
        return out;
    }
    void SetUp() override { start(); }
};

TEST_F(StoreActions, SettingsAndProfilesSurviveARestart) {
    ASSERT_TRUE(store().initialized());
    EXPECT_TRUE(store().profiles().isEmpty());
    EXPECT_EQ(actions().createAndActivate("Maya", "owl", "teen").value("profile").toMap().value("name"), "Maya");
    actions().createAndActivate("Ben", "dog", "kid");
    EXPECT_EQ(activeName(), "Ben");
    // Ben became active by being created last, so this switches back to Maya, the choice the
    // restart has to keep.
    EXPECT_TRUE(actions().select(store().profiles().first().toMap().value("id").toLongLong()));
    actions().toggleTheme();
    actions().toggleSound();
    EXPECT_EQ(store().theme(), "dark");

    start();
    EXPECT_EQ(names(), (QStringList{"Maya", "Ben"}));
    EXPECT_EQ(activeName(), "Maya");
    EXPECT_EQ(store().activeProfile().toMap().value("avatarKey"), "owl");
    EXPECT_EQ(store().theme(), "dark");
    EXPECT_FALSE(store().soundEnabled());

    // Deleting the active profile leaves no selection, now and after the next start.
    EXPECT_TRUE(actions().deleteProfile(store().activeProfile().toMap().value("id").toLongLong()));
    // The selection is cleared and does not move on to Ben, the profile that is left.
    EXPECT_FALSE(store().hasActiveProfile());
    // Only one toast is expected because the restart made a new message service. The toasts from
    // before it are gone.
    EXPECT_EQ(toastTexts(*context->messages()), QStringList{"Profile deleted"});
    start();
    EXPECT_EQ(names(), QStringList{"Ben"});
    EXPECT_FALSE(store().hasActiveProfile());
}

TEST_F(StoreActions, EditorSaveShowsTheRightOutcome) {
    // An id of 0 asks for a new profile, and any other id edits that one.
    auto made = actions().saveProfile(0, "  Zoe  ", "fox", "kid");
    ASSERT_TRUE(made.value("ok").toBool());
    const qint64 zoe = made.value("profile").toMap().value("id").toLongLong();
    EXPECT_EQ(activeName(), "Zoe");

    // The clash comes back as text for the name field, while the unknown id further down fails
    // with an empty nameError, because the name is not what is wrong there.
    const auto clash = actions().saveProfile(0, "ZOE", "cat", "kid");
    EXPECT_FALSE(clash.value("ok").toBool());
    EXPECT_EQ(clash.value("nameError"), "A profile with this name already exists on this device.");

    EXPECT_TRUE(actions().saveProfile(zoe, "zoe", "lion", "adult").value("ok").toBool());
    EXPECT_EQ(activeName(), "zoe") << "the store shows the fresh record";
    EXPECT_EQ(store().activeProfile().toMap().value("avatarKey"), "lion");

    const auto gone = actions().saveProfile(zoe + 100, "Nobody", "cat", "kid");
    EXPECT_FALSE(gone.value("ok").toBool());
    EXPECT_EQ(gone.value("nameError").toString(), "");

    // In order: the creation, the clash, the edit, then two for the unknown id, which shows the
    // general saving error and the editor's own message. The clash adds no second toast because
    // its text is already in the result.
    EXPECT_EQ(toastTexts(*context->messages()),
              (QStringList{"Welcome, Zoe!", "Something went wrong while saving your data", "Profile updated",
                           "Something went wrong while saving your data", "Could not save the profile"}));
    // The limit is 20 characters after the outer spaces are cut: 20 digits with a space on each
    // side pass, 21 digits do not.
    EXPECT_TRUE(actions().isNameValid(" 12345678901234567890 "));
    EXPECT_FALSE(actions().isNameValid("123456789012345678901"));
    EXPECT_FALSE(actions().isNameValid("    "));
}

TEST_F(StoreActions, AccountAdoptsAMatchingProfileOrMakesAnAdultOne) {
    actions().createAndActivate("Sam Lee", "owl", "kid");
    actions().createAndActivate("Player", "owl", "kid");
    // Starts with no profile active, so the names checked below can only come from
    // adoptForAccount.
    actions().clearSelection();

    actions().adoptForAccount({{"displayName", " sam   LEE"}, {"avatarKey", "fox"}});
    EXPECT_EQ(activeName(), "Sam Lee");
    EXPECT_EQ(store().profiles().size(), 2) << "a match is selected, not copied";

    actions().adoptForAccount({{"displayName", "Ravi"}, {"avatarKey", "lion"}});
    const QVariantMap ravi = store().activeProfile().toMap();
    EXPECT_EQ(ravi.value("name"), "Ravi");
    EXPECT_EQ(ravi.value("avatarKey"), "lion");
    EXPECT_EQ(ravi.value("ageGroup"), "adult");

    // An empty display name becomes "Player"; that one is taken, so the next free number.
    actions().adoptForAccount({{"displayName", ""}, {"avatarKey", "dragon"}});
    EXPECT_EQ(activeName(), "Player 2");
    EXPECT_EQ(store().activeProfile().toMap().value("avatarKey"), "cat") << "an unknown avatar shows as the cat";

    // findOrCreate: the same rules as the name check.
    actions().findOrCreateAndActivate("ravi ", "cat");
    EXPECT_EQ(activeName(), "Ravi");
    // A new profile made this way gets the age group "kid", while one made for an account gets
    // "adult".
    actions().findOrCreateAndActivate("Kim", "cat");
    EXPECT_EQ(store().activeProfile().toMap().value("ageGroup"), "kid");
    EXPECT_EQ(names(), (QStringList{"Sam Lee", "Player", "Ravi", "Player 2", "Kim"}));
}

TEST_F(StoreActions, RefreshDropsAnActiveProfileDeletedElsewhere) {
    actions().createAndActivate("Ava", "cat", "kid");
    const qint64 ava = store().activeProfile().toMap().value("id").toLongLong();
    // Writes through the service, behind the store's back, so the store learns of the change only
    // through refreshProfiles().
    context->services().get<ProfileService>("ProfileService")->updateProfile(ava, {QString("Ava B"), {}, {}});
    actions().refreshProfiles();
    EXPECT_EQ(activeName(), "Ava B");
    context->services().get<ProfileService>("ProfileService")->deleteProfile(ava);
    actions().refreshProfiles();
    EXPECT_FALSE(store().hasActiveProfile());
    EXPECT_TRUE(store().profiles().isEmpty());
    // An id whose profile is gone is refused, not made active.
    EXPECT_FALSE(actions().pick(ava));
}
