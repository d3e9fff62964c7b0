/*
 * Holds the region and question type of a flags quiz and turns them into a question builder.
 * Whether the device can draw flag emoji is measured from font widths and then limits the types on
 * offer, the type that can be set and the questions let through. The setters ignore unknown or
 * unavailable values and call choiceChanged() after a real change. makeBuilder() copies the
 * current choice, so later changes affect only builders made afterwards.
 */
#include "games/quiz/flags-quiz/FlagsQuizController.h"

#include "games/quiz/flags-quiz/flags_data.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace quorvy {

namespace {

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

FlagsQuizController::FlagsQuizController(QObject* parent) : TurnQuizController(parent) {
    flagsDrawable_ = measureFlagsDrawable();
    // The type must be corrected before choiceChanged() runs, or the first choice announced could
    // need flags that can't be drawn.
    if (!flagsDrawable_) type_ = QStringLiteral("capitals");
    choiceChanged();
}

std::pair<double, double> FlagsQuizController::measuredFlagWidths() {
    // Font metrics need a running GUI application. The zero widths tell the caller that nothing
    // was measured.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {0, 0};
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(32);
    const QFontMetricsF metrics(font);
    const QString flag = QString::fromStdString(flagsquiz::flagEmoji("US"));
    // A flag emoji is two regional indicator letters, each taking two UTF-16 units, so left(2) is
    // the first letter alone and not both.
    return {metrics.horizontalAdvance(flag), metrics.horizontalAdvance(flag.left(2))};  // one letter = one surrogate pair
}

bool FlagsQuizController::measureFlagsDrawable() {
    // Measured once per process and shared by later controllers, so the first call must come after
    // the GUI application exists to get a real measurement.
    static const bool drawable = [] {
        const auto [flag, letter] = measuredFlagWidths();
        if (!(letter > 0) || !(flag > 0)) return true;  // nothing measurable: assume flags draw
        // A drawn flag is a single glyph, while an unsupported one falls back to two letters side
        // by side. With a letter 32 wide, the limit is 51.2: a flag of 32 passes and a pair of 64
        // fails.
        return flag < 1.6 * letter;
    }();
    return drawable;
}

void FlagsQuizController::setFlagsDrawableForTests(bool drawable) {
    // Overrides this controller only; the cached measurement is untouched. Turning flags back on
    // doesn't restore a type that was switched to capitals.
    flagsDrawable_ = drawable;
    if (!drawable && type_ != QLatin1String("capitals")) type_ = QStringLiteral("capitals");
    choiceChanged();
}

void FlagsQuizController::setRegion(const QString& region) {
    if (region == region_ || !flagsquiz::findRegion(region.toStdString())) return;
    region_ = region;
    choiceChanged();
}

void FlagsQuizController::setQuizType(const QString& type) {
    // Passing true checks whether the type exists at all, independent of the device. The next line
    // then applies the device's limit.
    if (type == type_ || flagsquiz::questionKinds(type.toStdString(), true).empty()) return;
    if (!flagsDrawable_ && type != QLatin1String("capitals")) return;
    type_ = type;
    choiceChanged();
}

QVariantList FlagsQuizController::regionOptions() const {
    QVariantList out;
    for (const auto& r : flagsquiz::regions())
        out << QVariantMap{{QStringLiteral("id"), fromView(r.id)}, {QStringLiteral("label"), fromView(r.label)},
                           {QStringLiteral("description"), fromView(r.description)}};
    return out;
}

QVariantList FlagsQuizController::typeOptions() const {
    const QString hint = QStringLiteral("This device cannot draw flag emoji");
    auto option = [&](const char* id, const char* label, const char* description, bool needsFlags) {
        QVariantMap m{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("label"), QString::fromLatin1(label)},
                      {QStringLiteral("description"), QString::fromLatin1(description)}};
        // Types that need flags stay in the list, marked disabled with a reason, so the view can
        // explain them instead of hiding them.
        if (needsFlags && !flagsDrawable_) {
            m.insert(QStringLiteral("disabled"), true);
            m.insert(QStringLiteral("disabledHint"), hint);
        }
        return m;
    };
    return {option("flags", "Flags", "name the flag", true), option("capitals", "Capitals", "name the capital", false),
            option("mixed", "Mixed", "both kinds", true)};
}

quiz::QuestionBuilder FlagsQuizController::makeBuilder() {
    const std::string region = region_.toStdString();
    const std::vector<std::string> kinds = flagsquiz::questionKinds(type_.toStdString(), flagsDrawable_);
    const Random rnd = random();
    // Everything is captured by value, so this can run after makeBuilder() has returned without
    // reading the controller's members.
    auto local = [region, kinds, rnd](int count) { return flagsquiz::buildRegionQuestions(region, kinds, count, rnd); };
    // The local generator is handed over along with the region and kinds, and it is also kept for
    // the filter below.
    auto content = quiz::contentBuilder("flags-quiz", region, kinds, local, contentContext());
    if (flagsDrawable_) return content;
    // A pack may hold flag questions under another kind: none reaches a device that cannot draw them.
    return [content, local](int count, std::function<void(std::vector<quiz::QuizQuestion>)> done) {
        content(count, [done, local, count](std::vector<quiz::QuizQuestion> list) {
            // A non-empty display marks a question that shows a flag, so the test doesn't depend
            // on how the pack labels its kinds.
            std::erase_if(list, [](const quiz::QuizQuestion& q) { return !q.display.empty(); });
            // Filtering can leave fewer than count questions. If some remain they are passed to
            // cycleTo() with the requested count; if none do, local questions replace them.
            done(list.empty() ? local(count) : quiz::cycleTo(list, count));
        });
    };
}

QStringList FlagsQuizController::soloTitles() const {
    return {QStringLiteral("World explorer!"), QStringLiteral("Great geography!"), QStringLiteral("Keep exploring!")};
}

QStringList FlagsQuizController::howToPlayLines() const {
    return {QStringLiteral("Name the country from its flag, or the capital of a country."),
            QStringLiteral("Pick a region pack to explore — every round mixes new countries."),
            QStringLiteral("In multiplayer, players take turns. 10 points per correct answer!")};
}

}  // namespace quorvy
