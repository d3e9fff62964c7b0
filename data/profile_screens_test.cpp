// The welcome screen, the profile chooser and the profile editor, driven offscreen with
// real clicks and key presses on the main window.

#include "app/core/AppContext.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "data/test_support.h"
#include "host/QmlWarningMonitor.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::testing;

namespace {

// Each test calls start() itself, because the profile to begin with differs between tests. The
// engine owns the loaded root object, so `window` is a plain pointer that is valid only while
// `engine` lives.
class ProfileScreens : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    // The warning monitor goes in before the QML is loaded, so that warnings from loading count
    // too, and clearing it drops whatever an earlier test in the same process left behind. A
    // failed ASSERT_ ends only this function, not the test that called it.
    void start(const QString& profile) {
        QmlWarningMonitor::install();
        QmlWarningMonitor::clear();
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = profile;
        context = std::make_unique<AppContext>(options);
        engine = std::make_unique<QQmlApplicationEngine>();
        // The engine takes ownership of the provider. It has to be registered before load(), since
        // the QML may ask for "svg" images while it is being built.
        engine->addImageProvider("svg", new SvgImageProvider);
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        // A failed load leaves the list of root objects empty, value(0) then gives null, and the
        // cast keeps it null. The assertion below therefore catches both a load error and a root
        // that is not a window.
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        ASSERT_TRUE(window);
        window->resize(1280, 900);
        window->show();
        context->initApp();
        settle();
    }
    // The engine goes first, so the QML objects are destroyed while the context still exists.
    void TearDown() override {
        engine.reset();
        context.reset();
    }

    // Runs the event loop for a fixed 60 ms so that posted events, binding updates and screen
    // changes can take place. Code that changes the app without going through click() or
    // typeName() has to call it before looking at the screen.
    static void settle() { QTest::qWait(60); }
    // Depth-first search over the visual children, testing an item before its descendants. The
    // first match wins, so a parent is returned in preference to a matching child.
    static QQuickItem* findIn(QQuickItem* item, const std::function<bool(QQuickItem*)>& match) {
        if (match(item)) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* hit = findIn(child, match)) return hit;
        return nullptr;
    }
    // Gives null for an item that is hidden as well as for one that does not exist, which lets
    // tests use it to check for absence.
    QQuickItem* find(const QString& objectName) {
        return findIn(window->contentItem(), [&](QQuickItem* i) { return i->objectName() == objectName && i->isVisible(); });
    }
    // A visible button showing `text`, other than the one named `except`.
    QQuickItem* button(const QString& text, const QString& except = {}) {
        return findIn(window->contentItem(), [&](QQuickItem* i) {
            // inherits() compares class names from the meta-object, so no private Qt Quick
            // Controls header is needed. It also passes over the text item inside a button, which
            // carries the same text.
            return i->isVisible() && i->property("text").toString() == text && i->objectName() != except &&
                   i->inherits("QQuickAbstractButton");
        });
    }
    // The whole text must be equal, not just contain the words: "Delete profile" is not found in a
    // longer sentence.
    bool shows(const QString& text) {
        return findIn(window->contentItem(), [&](QQuickItem* i) {
                   return i->isVisible() && i->inherits("QQuickText") && i->property("text").toString() == text;
               }) != nullptr;
    }
    // The press goes to the window at the item's centre, not to the item itself, so normal hit
    // testing applies and an item covered by another one does not get the click. A null item is
    // reported as a failure here.
    void click(QQuickItem* item) {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    // Replaces the old content by selecting it all and deleting it, then sends one key click per
    // character. The characters pass through toLatin1(), which turns anything outside Latin-1 into
    // a zero, so `text` has to stay within that range.
    void typeName(const QString& text) {
        QQuickItem* field = find("profileNameField");
        ASSERT_TRUE(field);
        if (!field->hasActiveFocus()) click(field);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
        settle();
    }
    QString path() const { return context->router()->path(); }
    // A variant holding no map converts to an empty one, so without an active profile the name
    // reads as empty.
    QString activeName() const { return context->appStore()->activeProfile().toMap().value("name").toString(); }
    QStringList toasts() { return toastTexts(*context->messages()); }
    QString warnings() const { return QmlWarningMonitor::warnings().join("\n"); }
};

}  // namespace

TEST_F(ProfileScreens, WelcomeCreatesTheFirstProfileAndOpensHome) {
    start({});
    ASSERT_EQ(path(), "/welcome");
    EXPECT_TRUE(shows("Welcome to Quorvy"));
    EXPECT_FALSE(find("useExistingProfileButton")) << "no profile exists yet";
    click(find("createLocalProfileButton"));
    ASSERT_TRUE(find("profileEditor") || find("profileNameField"));
    EXPECT_TRUE(shows("Create profile"));
    // Looked up once and used until the final click, since the editor stays open in between and
    // the same button switches between disabled and enabled.
    QQuickItem* save = find("profileSaveButton");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled()) << "an empty name cannot be saved";
    EXPECT_TRUE(find("profileNameField")->hasActiveFocus()) << "the name field is focused on opening";

    typeName("   ");
    EXPECT_FALSE(save->isEnabled()) << "nor one of only spaces";
    typeName("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(find("profileNameField")->property("text").toString(), "ABCDEFGHIJKLMNOPQRST") << "a 21st character is refused";
    // The spaces are typed on purpose: the stored name checked below is "Maya", without them.
    typeName("  Maya ");
    click(find("avatar-owl"));
    click(find("age-teen"));
    click(save);

    EXPECT_EQ(path(), "/");
    EXPECT_EQ(context->router()->routeName(), "home");
    EXPECT_EQ(context->router()->history(), QStringList{"/"}) << "the welcome entry was replaced";
    const QVariantMap maya = context->appStore()->activeProfile().toMap();
    EXPECT_EQ(maya.value("name"), "Maya");
    EXPECT_EQ(maya.value("avatarKey"), "owl");
    EXPECT_EQ(maya.value("ageGroup"), "teen");
    EXPECT_EQ(toasts(), QStringList{"Welcome, Maya!"});
    // Converted to std::string so that gtest prints the warnings as readable text when the check
    // fails.
    EXPECT_EQ(warnings().toStdString(), "");
}

TEST_F(ProfileScreens, ChooserPicksManagesEditsAndDeletes) {
    start("Tester");
    // This makes Ana the active profile, so the click on Tester below has to change the selection
    // to pass.
    context->profiles()->createAndActivate("Ana", "fox", "kid");
    context->router()->navigate("/profiles");
    settle();
    ASSERT_EQ(path(), "/profiles");
    EXPECT_TRUE(shows("Who's playing today?"));

    // Outside managing mode a tile selects and plays.
    click(button("Tester"));
    EXPECT_EQ(path(), "/");
    EXPECT_EQ(activeName(), "Tester");

    context->router()->navigate("/profiles");
    settle();
    // From here the same tiles open the editor instead of starting to play.
    click(find("manageProfilesButton"));
    EXPECT_TRUE(button("Done managing"));
    click(button("Ana"));
    EXPECT_TRUE(shows("Edit profile"));
    EXPECT_EQ(find("profileNameField")->property("text").toString(), "Ana");
    EXPECT_TRUE(find("profileNameField")->hasActiveFocus());
    // Differs from the existing "Tester" only in case, which is enough to clash.
    typeName("tester");
    click(button("Save changes"));
    EXPECT_TRUE(shows("A profile with this name already exists on this device.")) << "shown under the name field";
    EXPECT_TRUE(find("profileNameField")) << "the dialog stays open";
    typeName("Anna");
    click(button("Save changes"));
    EXPECT_EQ(path(), "/profiles") << "after an edit the chooser stays";
    EXPECT_TRUE(button("Anna"));

    // Deleting the active profile asks first, then leaves no selection.
    click(button("Tester"));
    click(find("profileDeleteButton"));
    EXPECT_TRUE(shows("Delete this profile and all of its scores?"));
    EXPECT_TRUE(shows("Delete profile"));
    // The editor's own delete button is ruled out by name, so the click can only land on the one
    // that confirms.
    click(button("Delete", "profileDeleteButton"));
    EXPECT_FALSE(context->appStore()->hasActiveProfile());
    EXPECT_FALSE(button("Tester"));
    EXPECT_EQ(path(), "/profiles");

    // The last one gone: the chooser hands over to the welcome screen.
    click(button("Anna"));
    click(find("profileDeleteButton"));
    click(button("Delete", "profileDeleteButton"));
    settle();
    EXPECT_EQ(path(), "/welcome");
    // The first toast comes from the refused rename to "tester", the second from the rename to
    // "Anna", the last two from the deletions. Choosing a profile and navigating add none.
    EXPECT_EQ(toasts(), (QStringList{"Something went wrong while saving your data", "Profile updated", "Profile deleted",
                                     "Profile deleted"}));
    EXPECT_EQ(warnings().toStdString(), "");
}
