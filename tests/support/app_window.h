/*
 * Builds the application context and QML engine, loads the main window and lets a test drive it.
 * The constructor leaves window null when loading fails, so tests check it before using the
 * helpers, which all start from its content item. After an action such as navigation, settle()
 * polls the item tree until the loaders are done; only then are lookups with find() or
 * findObject() dependable.
 */
#pragma once
// The real main window, offscreen, on a temporary data folder: for screen tests.

#include "app/core/AppContext.h"
#include "app/core/Fonts.h"
#include "app/icons/SvgImageProvider.h"
#include "host/QmlWarningMonitor.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace quorvy {


// Loader.status values.
constexpr int kLoaderLoading = 2;
// Plain integers, because settle() reads the status through the property system.
constexpr int kLoaderError = 3;

struct AppWindow {
    // Declared first, so the folder is removed last, after everything that may use it.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Belongs to the engine; never delete it here.
    QQuickWindow* window = nullptr;

    explicit AppWindow(const QString& profile, const QString& theme = {}, QSize size = {1280, 900}, const QString& dataDir = {}) {
        QmlWarningMonitor::install();
        loadFonts();
        // Clearing after the fonts are loaded makes the recorded warnings start with this window's
        // own start-up.
        QmlWarningMonitor::clear();
        StartOptions options;
        // Passing a dataDir lets one window open what an earlier one left behind; the own folder
        // goes away with the object.
        options.dataDir = dataDir.isEmpty() ? dir.path() : dataDir;
        options.profileName = profile;
        options.theme = theme;
        context = std::make_unique<AppContext>(options);
        engine = std::make_unique<QQmlApplicationEngine>();
        // The engine takes ownership of the provider.
        engine->addImageProvider("svg", new SvgImageProvider);
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        window = engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (window) {
            window->resize(size);
            window->show();
        }
        context->initApp();
    }
    ~AppWindow() {
        // QML objects go before the context whose services they are bound to.
        engine.reset();
        context.reset();
    }

    // Waits until no loader is still loading; false when one failed.
    bool settle() {
        // At most 200 rounds of 10 ms, so about two seconds of waiting before giving up with
        // false.
        for (int i = 0; i < 200; ++i) {
            bool busy = false;
            for (QObject* o : allItems()) {
                // The loader class is private to Qt, so it is recognised by its meta-object name.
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
        // Depth first, parent before children: the first match wins when names repeat.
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


/// The first QObject of type T anywhere below the window's items.
template <class T>
T* findObject(const AppWindow& w) {
    // The item list holds visual items only, so each item's direct children are checked too, which
    // reaches non-visual objects.
    for (QQuickItem* item : w.allItems()) {
        if (auto* hit = qobject_cast<T*>(item)) return hit;
        for (QObject* child : item->children())
            if (auto* hit = qobject_cast<T*>(child)) return hit;
    }
    return nullptr;
}

}  // namespace quorvy
