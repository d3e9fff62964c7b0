/*
 * Checks the container through small stand-alone services that record how often they are built or
 * disposed. The tests cover name lookup and error texts, sharing of singletons, cycles found at
 * registration and during construction, scopes, argument keys, clearing and re-registration. Each
 * test builds its own container, but the two counters are global to the program, so a test that
 * reads one resets it first. Identity is checked by comparing pointers while the older object is
 * still held, since a freed address could be reused.
 */
#include "app/container/service_container.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Lets a test prove that a singleton reached by several paths was constructed once.
int messageConstructions = 0;

// Declares no Dependencies, so the container creates it with its default constructor.
struct MessageService {
    static constexpr const char* serviceName = "MessageService";
    MessageService() { ++messageConstructions; }
};
struct DatabaseService {
    static constexpr const char* serviceName = "DatabaseService";
    using Dependencies = DependsOn<MessageService>;
    explicit DatabaseService(std::shared_ptr<MessageService> m) : message(std::move(m)) {}
    std::shared_ptr<MessageService> message;
};
// Reaches MessageService twice, directly and through DatabaseService, which makes sharing
// observable. The constructor parameters must follow the order of the DependsOn list.
struct ProfileService {
    static constexpr const char* serviceName = "ProfileService";
    using Dependencies = DependsOn<DatabaseService, MessageService>;
    ProfileService(std::shared_ptr<DatabaseService> d, std::shared_ptr<MessageService> m)
        : db(std::move(d)), message(std::move(m)) {}
    std::shared_ptr<DatabaseService> db;
    std::shared_ptr<MessageService> message;
};
// Deriving from Disposable makes makeInstance() attach a dispose callback; the count is shared by
// the instances.
struct Counter : Disposable {
    static constexpr const char* serviceName = "Counter";
    static inline int disposed = 0;
    void dispose() override { ++disposed; }
};
// A names B in its dependency list and constructor before B is defined, and the declaration is
// enough for both.
struct B;
struct A {
    static constexpr const char* serviceName = "A";
    using Dependencies = DependsOn<B>;
    explicit A(std::shared_ptr<B>) {}
};
struct B {
    static constexpr const char* serviceName = "B";
    using Dependencies = DependsOn<A>;
    explicit B(std::shared_ptr<A>) {}
};
// Registered as a singleton over a transient Counter, it triggers the lifetime check.
struct NeedsCounter {
    static constexpr const char* serviceName = "NeedsCounter";
    using Dependencies = DependsOn<Counter>;
    explicit NeedsCounter(std::shared_ptr<Counter>) {}
};

ServiceContainer& standard(ServiceContainer& c) {
    return c.registerSingleton<MessageService>("MessageService", "$message")
        .registerSingleton<DatabaseService>("DatabaseService", "$db")
        .registerSingleton<ProfileService>("ProfileService", "$profile");
}

// Returns a marker text on success, so passing and failing calls fit in one table. Exceptions of
// other types are not caught and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContainerError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(ServiceContainer, NameLookupAndErrorTexts) {
    ServiceContainer c;
    standard(c);
    // A null factory is accepted at registration; the error appears when the service is resolved.
    c.registerSingletonFactory("Empty", "$empty", nullptr);
    c.registerTransient<Counter>("Counter", "$counter");
    c.registerSingleton<NeedsCounter>("NeedsCounter", "$needs");

    struct Case { std::string what; std::function<void()> call; std::string error; };
    // The rows run in order on one container, so the second row finds the singletons that the
    // first one built.
    const std::vector<Case> cases{
        {"suffix fallback", [&] { c.resolve({"Profile"}); }, "(no error)"},
        {"surrounding spaces", [&] { c.resolve({"  ProfileService "}); }, "(no error)"},
        {"unknown", [&] { c.resolve({"Unknown"}); }, "'Unknown' is not a registered service"},
        {"empty", [&] { c.resolve({""}); }, "Service name must be a non-empty string"},
        {"duplicates", [&] { c.resolve({"DatabaseService", "DatabaseService"}); },
         "Duplicate dependency names: [\"DatabaseService\",\"DatabaseService\"]"},
        {"no type or factory", [&] { c.resolve({"Empty"}); }, "Service 'Empty' has no type or factory"},
        {"singleton on transient", [&] { c.resolve({"NeedsCounter"}); },
         "Singleton service 'NeedsCounter' cannot depend on transient service 'Counter'"},
        {"unknown parameterized", [&] { c.resolveWithArgs("Database", {}); },
         "'Database' is not a registered parameterized service"},
    };
    for (const auto& k : cases) EXPECT_EQ(errorOf(k.call), k.error) << k.what;
}

TEST(ServiceContainer, SingletonsAreSharedAndRecordUsesShortNames) {
    messageConstructions = 0;
    ServiceContainer c;
    standard(c);
    auto record = c.resolve({"DatabaseService", "ProfileService"});
    ASSERT_TRUE(record.contains("$db"));
    ASSERT_TRUE(record.contains("$profile"));
    auto db = record.get<DatabaseService>("$db");
    auto profile = record.get<ProfileService>("$profile");
    EXPECT_EQ(profile->db, db);
    EXPECT_EQ(c.get<DatabaseService>("DatabaseService"), db);
    EXPECT_EQ(profile->message, db->message);
    // The two requested services and their dependencies lead to MessageService by three paths, yet
    // it is built once.
    EXPECT_EQ(messageConstructions, 1);
    EXPECT_TRUE(c.has("DatabaseService"));
    // resolve() would accept both of the next two spellings, but has() compares the exact name.
    EXPECT_FALSE(c.has("Database"));
    EXPECT_FALSE(c.has(" DatabaseService"));
}

TEST(ServiceContainer, CycleAtRegistrationNamesTheChain) {
    ServiceContainer c;
    c.registerSingleton<A>("A", "$a");  // B is not registered yet: skipped without complaint
    EXPECT_EQ(errorOf([&] { c.registerSingleton<B>("B", "$b"); }), "Circular dependency detected: B -> A -> B");
    // The cycle check throws before the entry is stored.
    EXPECT_FALSE(c.has("B"));
}

TEST(ServiceContainer, FactoryCyclesRaiseInsteadOfOverflowing) {
    ServiceContainer c;
    // The factories declare no dependencies, so registration cannot see the cycle; it is detected
    // while X is under construction.
    c.registerSingletonFactory("X", "$x", [](Resolver& r) { return r.resolveInstance("Y"); });
    c.registerSingletonFactory("Y", "$y", [](Resolver& r) { return r.resolveInstance("X"); });
    EXPECT_EQ(errorOf([&] { c.resolve({"X"}); }), "Circular dependency detected: X -> Y -> X");
    // The failed attempt leaves nothing half-built behind.
    c.registerSingletonFactory("Y", "$y", [](Resolver&) { return makeInstance(std::make_shared<Counter>()); });
    // Succeeds only if unwinding removed X and Y from the construction stack; a leftover X would
    // be reported as a cycle.
    EXPECT_EQ(errorOf([&] { c.resolve({"X"}); }), "(no error)");
}

TEST(ServiceContainer, LifetimesAndScopes) {
    ServiceContainer c;
    c.registerScoped<Counter>("Counter", "$counter");
    auto fresh1 = c.get<Counter>("Counter");
    auto fresh2 = c.get<Counter>("Counter");
    EXPECT_NE(fresh1, fresh2) << "a scoped service without a scope is created anew";

    Counter::disposed = 0;
    {
        auto scope = c.createScope();
        auto s1 = scope->get<Counter>("Counter");
        auto s2 = scope->get<Counter>("Counter");
        EXPECT_EQ(s1, s2);
        // Two lookups returned one shared instance, so disposing the scope raises the count by
        // one.
        scope->dispose();
        EXPECT_EQ(Counter::disposed, 1);
        EXPECT_EQ(scope->size(), 0u);
        // The scope stays usable after dispose() and builds a new instance; s1 still holds the old
        // one, so the addresses must differ.
        EXPECT_NE(scope->get<Counter>("Counter"), s1);
    }
    // The temporary scope has ended by now, and the record alone keeps the instance alive.
    auto rec = c.resolveScoped({"Counter"});
    EXPECT_TRUE(rec.get<Counter>("$counter"));

    ServiceContainer t;
    t.registerTransient<Counter>("Counter", "$counter");
    // Both temporaries live until the comparison is done, so two equal pointers would mean one
    // shared object.
    EXPECT_NE(t.get<Counter>("Counter"), t.get<Counter>("Counter"));
}

TEST(ServiceContainer, ParameterizedKeysAndClearing) {
    struct KeyCase { std::vector<ServiceArg> args; std::string key; };
    const std::vector<KeyCase> keys{
        {{}, ""},
        {{ServiceArg::null()}, "null"},
        {{ServiceArg::undefined()}, "undefined"},
        {{ServiceArg::json(R"({"a":1})")}, R"({"a":1})"},
        {{ServiceArg::number(1), ServiceArg::plain("x")}, "1::x"},
        {{ServiceArg::number(2.5), ServiceArg::boolean(true)}, "2.5::true"},
    };
    for (const auto& k : keys) EXPECT_EQ(argumentKey(k.args), k.key);

    ServiceContainer c;
    int made = 0;
    c.registerParameterized("Room", "$room", Lifetime::Singleton, [&](Resolver&, const std::vector<ServiceArg>&) {
        ++made;
        return makeInstance(std::make_shared<Counter>());
    });
    // Argument 42 is requested twice and 43 once, so the factory runs twice.
    auto r1 = c.resolveWithArgs("Room", {ServiceArg::plain("42")});
    auto r2 = c.resolveWithArgs("Room", {ServiceArg::plain("42")});
    auto r3 = c.resolveWithArgs("Room", {ServiceArg::plain("43")});
    EXPECT_EQ(r1.object, r2.object);
    EXPECT_NE(r1.object, r3.object);
    EXPECT_EQ(made, 2);

    Counter::disposed = 0;
    c.registerSingleton<Counter>("Kept", "$kept", {.retain = true});
    auto kept = c.get<Counter>("Kept");
    c.clearInstances();
    EXPECT_EQ(Counter::disposed, 2) << "both parameterised instances are disposed, the retained one is not";
    EXPECT_EQ(c.get<Counter>("Kept"), kept);
    c.clearService("Kept");
    // clearService() ignores the retain option, which adds one to the two disposals from
    // clearInstances().
    EXPECT_EQ(Counter::disposed, 3);
    EXPECT_NE(c.get<Counter>("Kept"), kept);
}

TEST(ServiceContainer, ReRegistrationDropsCachedSingletons) {
    ServiceContainer c;
    standard(c);
    auto db = c.get<DatabaseService>("DatabaseService");
    c.registerSingleton<MessageService>("MessageService", "$message");
    // DatabaseService was not registered again, but its cached instance held the replaced
    // MessageService, so it is rebuilt.
    EXPECT_NE(c.get<DatabaseService>("DatabaseService"), db);
}
