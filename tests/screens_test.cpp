// Opens the real main window offscreen and visits every route and every game,
// failing on any QML warning or error.

#include "app/core/AppContext.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "framework/catalogue/catalogue.h"
#include "host/QmlWarningMonitor.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Loader.status values.
constexpr int kLoaderLoading = 2;
constexpr int kLoaderError = 3;

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    explicit Window(const QString& profile, const QString& theme = {}, QSize size = {1280, 900}) {
        QmlWarningMonitor::install();
        QmlWarningMonitor::clear();
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = profile;
        options.theme = theme;
        context = std::make_unique<AppContext>(options);
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImageProvider("svg", new SvgImageProvider);
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        window = engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (window) {
            window->resize(size);
            window->show();
        }
        context->initApp();
    }
    ~Window() {
        engine.reset();
        context.reset();
    }

    // Waits until no loader is still loading; false when one failed.
    bool settle() {
        for (int i = 0; i < 200; ++i) {
            bool busy = false;
            for (QObject* o : allItems()) {
                if (qstrcmp(o->metaObject()->className(), "QQuickLoader") != 0) continue;
                const int status = o->property("status").toInt();
                if (status == kLoaderError) return false;
                busy = busy || status == kLoaderLoading;
            }
            if (!busy) {
                QTest::qWait(20);
                return true;
            }
            QTest::qWait(10);
        }
        return false;
    }

    // Searches the visual item tree (loaded items hang below their loaders there).
    QQuickItem* find(const char* objectName) const { return findIn(window->contentItem(), objectName); }
    static QQuickItem* findIn(QQuickItem* item, const char* objectName) {
        if (item->objectName() == QLatin1String(objectName)) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* hit = findIn(child, objectName)) return hit;
        return nullptr;
    }
    static void collect(QQuickItem* item, QList<QQuickItem*>& out) {
        out << item;
        for (QQuickItem* child : item->childItems()) collect(child, out);
    }
    QList<QQuickItem*> allItems() const {
        QList<QQuickItem*> out;
        collect(window->contentItem(), out);
        return out;
    }
};

}  // namespace

TEST(Screens, EveryRouteAndEveryGameOpensWithoutQmlWarnings) {
    Window w("Tester");
    ASSERT_TRUE(w.window);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/");

    QStringList paths{"/", "/stats", "/profiles", "/"};
    for (const auto& g : gameCatalogue()) paths << QString::fromStdString("/game/" + g.id);
    for (const auto& path : paths) {
        w.context->router()->navigate(path);
        ASSERT_TRUE(w.settle()) << "a loader failed on " << path.toStdString();
        EXPECT_EQ(w.context->router()->path(), path);
        QQuickItem* view = w.find("routeView");
        ASSERT_TRUE(view) << path.toStdString();
        EXPECT_TRUE(view->property("item").value<QObject*>()) << path.toStdString() << " shows nothing";
    }
    // Render one frame so scene-graph problems surface too.
    EXPECT_FALSE(w.window->grabWindow().isNull());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(Screens, FirstStartShowsWelcomeAndCreatingAProfileOpensHome) {
    Window w({}, "dark", {360, 640});
    ASSERT_TRUE(w.window);
    w.context->router()->navigate("/stats");
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/welcome");
    EXPECT_FALSE(w.context->router()->history().contains("/stats")) << "the redirect replaced the entry";
    EXPECT_EQ(w.context->appStore()->theme(), "dark");

    const QVariantMap made = w.context->profiles()->createAndActivate("  Anna   Lee ", "fox", "kid");
    EXPECT_EQ(made.value("profile").toMap().value("name").toString(), "Anna Lee");
    EXPECT_EQ(w.context->profiles()->createAndActivate("anna lee", "cat", "kid").value("error").toString(),
              "A profile with this name already exists on this device.");
    w.context->router()->navigate("/", true);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->routeName(), "home");
    w.context->messages()->success("Welcome, Anna Lee!");
    w.context->profiles()->toggleTheme();
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(w.window->grabWindow().isNull());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(Screens, EachGameIdGetsAFreshScreen) {
    Window w("Tester");
    w.context->router()->navigate("/game/chess");
    ASSERT_TRUE(w.settle());
    auto gameScreen = [&] {
        for (QObject* o : w.allItems())
            if (o->property("game").isValid() && o->property("game").toMap().contains("id")) return o;
        return static_cast<QObject*>(nullptr);
    };
    QPointer<QObject> first = gameScreen();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property("game").toMap().value("id").toString(), "chess");
    w.context->router()->navigate("/game/sudoku");
    ASSERT_TRUE(w.settle());
    QObject* second = gameScreen();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->property("game").toMap().value("id").toString(), "sudoku");
    EXPECT_TRUE(first.isNull() || first != second);
}
