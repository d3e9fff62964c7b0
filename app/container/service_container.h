#pragma once
// The service container: creates the program's long-lived services on first
// request and hands each its dependencies. Plain C++ so it is tested on its own.
//
// A service class declares its full name and its dependencies:
//     class SettingsService {
//     public:
//         static constexpr const char* serviceName = "SettingsService";
//         using Dependencies = DependsOn<DatabaseService>;
//         explicit SettingsService(std::shared_ptr<DatabaseService> db);
//     };
// and is constructed with the resolved dependencies, in list order.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace quorvy {

/// Raised for every misuse of the container; the message is the product's text.
class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How long an instance lives.
enum class Lifetime { Singleton, Scoped, Transient };

/// The lower-case name of a lifetime, as error texts show it.
const char* lifetimeName(Lifetime lifetime);

/// Implemented by services that hold resources to release when the container drops them.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

/// A created service, typed only by its registration; `dispose` is empty for plain services.
struct ServiceInstance {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
    std::function<void()> dispose;
    explicit operator bool() const { return object != nullptr; }
};

template <class T>
ServiceInstance makeInstance(std::shared_ptr<T> object) {
    ServiceInstance instance{object, typeid(T), {}};
    if constexpr (std::is_base_of_v<Disposable, T>) {
        std::weak_ptr<T> weak = object;
        instance.dispose = [weak] {
            if (auto strong = weak.lock()) strong->dispose();
        };
    }
    return instance;
}

/// The dependency list of a service class.
template <class... Deps>
struct DependsOn {
    static std::vector<std::string> names() { return {Deps::serviceName...}; }
};

/// One argument of a parameterised service; its key text follows the container's rules.
struct ServiceArg {
    enum class Kind { Undefined, Null, Json, Plain };
    Kind kind = Kind::Undefined;
    std::string text;

    static ServiceArg undefined() { return {}; }
    static ServiceArg null() { return {Kind::Null, {}}; }
    /// An object or array, given as its JSON text.
    static ServiceArg json(std::string jsonText) { return {Kind::Json, std::move(jsonText)}; }
    static ServiceArg plain(std::string value) { return {Kind::Plain, std::move(value)}; }
    static ServiceArg number(double value);
    static ServiceArg boolean(bool value) { return plain(value ? "true" : "false"); }

    /// "undefined", "null", the JSON text or the plain text.
    std::string keyText() const;
};

/// The key of an argument list: empty for no arguments, else the pieces joined by "::".
std::string argumentKey(const std::vector<ServiceArg>& args);

class ServiceContainer;
class ServiceScope;

/// Services resolved together, keyed by short name ("$db", "$settings", ...).
class ServiceRecord {
public:
    template <class T>
    std::shared_ptr<T> get(const std::string& shortName) const {
        auto it = entries_.find(shortName);
        if (it == entries_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(it->second.object);
    }
    bool contains(const std::string& shortName) const { return entries_.count(shortName) != 0; }
    std::size_t size() const { return entries_.size(); }

private:
    friend class ServiceContainer;
    std::map<std::string, ServiceInstance> entries_;
};

/// What a factory receives: lookups through the container.
class Resolver {
public:
    explicit Resolver(ServiceContainer& container) : container_(container) {}
    ServiceInstance resolveInstance(const std::string& name);
    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        auto instance = resolveInstance(name);
        if (instance.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(instance.object);
    }
    ServiceContainer& container() { return container_; }

private:
    ServiceContainer& container_;
};

using Factory = std::function<ServiceInstance(Resolver&)>;
using ParameterizedFactory = std::function<ServiceInstance(Resolver&, const std::vector<ServiceArg>&)>;

/// Options of a registration.
struct RegistrationOptions {
    bool retain = false;  ///< A retained instance survives clearInstances().
};

/// A private set of scoped instances; see ServiceContainer::createScope.
class ServiceScope {
public:
    explicit ServiceScope(ServiceContainer& container) : container_(&container) {}
    ~ServiceScope();
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

    ServiceInstance resolve(const std::string& name);
    ServiceInstance resolveWithArgs(const std::string& name, const std::vector<ServiceArg>& args);
    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        auto instance = resolve(name);
        if (instance.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(instance.object);
    }
    /// Disposes every instance the scope holds and empties it.
    void dispose();
    std::size_t size() const { return instances_.size(); }

private:
    friend class ServiceContainer;
    ServiceContainer* container_;
    std::map<std::string, ServiceInstance> instances_;
};

/// The container itself. All registration calls return the container for chaining.
class ServiceContainer {
public:
    ServiceContainer() = default;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    template <class T>
    ServiceContainer& registerSingleton(const std::string& name, const std::string& shortName,
                                        RegistrationOptions options = {}) {
        return registerClass<T>(name, shortName, Lifetime::Singleton, options);
    }
    template <class T>
    ServiceContainer& registerScoped(const std::string& name, const std::string& shortName,
                                     RegistrationOptions options = {}) {
        return registerClass<T>(name, shortName, Lifetime::Scoped, options);
    }
    template <class T>
    ServiceContainer& registerTransient(const std::string& name, const std::string& shortName,
                                        RegistrationOptions options = {}) {
        return registerClass<T>(name, shortName, Lifetime::Transient, options);
    }

    ServiceContainer& registerSingletonFactory(const std::string& name, const std::string& shortName,
                                               Factory factory, std::vector<std::string> dependencies = {},
                                               RegistrationOptions options = {});
    ServiceContainer& registerScopedFactory(const std::string& name, const std::string& shortName,
                                            Factory factory, std::vector<std::string> dependencies = {},
                                            RegistrationOptions options = {});
    ServiceContainer& registerTransientFactory(const std::string& name, const std::string& shortName,
                                               Factory factory, std::vector<std::string> dependencies = {},
                                               RegistrationOptions options = {});
    ServiceContainer& registerParameterized(const std::string& name, const std::string& shortName,
                                            Lifetime lifetime, ParameterizedFactory factory,
                                            RegistrationOptions options = {});

    /// Resolves each name (without a scope) into a record keyed by short names.
    ServiceRecord resolve(const std::vector<std::string>& names);
    /// The same inside one fresh scope shared by all names of this call.
    ServiceRecord resolveScoped(const std::vector<std::string>& names);
    /// Resolves one service, typed.
    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        auto instance = resolveOne(name, nullptr);
        if (instance.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(instance.object);
    }
    /// Resolves a parameterised service for the given arguments.
    ServiceInstance resolveWithArgs(const std::string& name, const std::vector<ServiceArg>& args);
    template <class T>
    std::shared_ptr<T> getWithArgs(const std::string& name, const std::vector<ServiceArg>& args) {
        auto instance = resolveWithArgs(name, args);
        if (instance.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(instance.object);
    }
    std::unique_ptr<ServiceScope> createScope();

    /// True if the exact name is registered (no trimming, no "Service" suffix).
    bool has(const std::string& name) const;
    /// Disposes and drops every cached instance that is not retained.
    void clearInstances();
    /// Disposes and drops the cached instance(s) of one service, retained or not.
    void clearService(const std::string& name);

    /// Resolves one name; used by scopes and factories.
    ServiceInstance resolveOne(const std::string& name, ServiceScope* scope);

private:
    struct Registration {
        std::string name;
        std::string shortName;
        Lifetime lifetime = Lifetime::Singleton;
        bool retain = false;
        std::vector<std::string> dependencies;
        // Builds the instance from the resolved dependencies (class registrations).
        std::function<ServiceInstance(const std::vector<ServiceInstance>&)> construct;
        Factory factory;
        ServiceInstance instance;
    };
    struct ParameterizedRegistration {
        std::string name;
        std::string shortName;
        Lifetime lifetime = Lifetime::Singleton;
        bool retain = false;
        ParameterizedFactory factory;
        std::map<std::string, ServiceInstance> instances;
    };

    template <class T>
    ServiceContainer& registerClass(const std::string& name, const std::string& shortName, Lifetime lifetime,
                                    RegistrationOptions options) {
        Registration r;
        r.name = name;
        r.shortName = shortName;
        r.lifetime = lifetime;
        r.retain = options.retain;
        r.dependencies = dependencyNames<T>();
        r.construct = [](const std::vector<ServiceInstance>& deps) { return constructWith<T>(deps); };
        return addRegistration(std::move(r));
    }

    template <class T>
    static std::vector<std::string> dependencyNames() {
        if constexpr (requires { T::Dependencies::names(); })
            return T::Dependencies::names();
        else
            return {};
    }

    template <class T, class... Deps>
    static ServiceInstance constructFromList(const std::vector<ServiceInstance>& deps, DependsOn<Deps...>*) {
        std::size_t i = 0;
        auto cast = [&]<class D>(D*) {
            const ServiceInstance& d = deps.at(i++);
            if (d.type != std::type_index(typeid(D)))
                throw ContainerError(std::string("Service '") + D::serviceName + "' is registered with another type");
            return std::static_pointer_cast<D>(d.object);
        };
        // Braced initialisation evaluates the casts left to right, in list order.
        return makeInstance(std::shared_ptr<T>(new T{cast(static_cast<Deps*>(nullptr))...}));
    }

    template <class T>
    static ServiceInstance constructWith(const std::vector<ServiceInstance>& deps) {
        if constexpr (requires { typename T::Dependencies; })
            return constructFromList<T>(deps, static_cast<typename T::Dependencies*>(nullptr));
        else
            return makeInstance(std::make_shared<T>());
    }

    ServiceContainer& addRegistration(Registration registration);
    ServiceContainer& addFactory(const std::string& name, const std::string& shortName, Lifetime lifetime,
                                 Factory factory, std::vector<std::string> dependencies, RegistrationOptions options);
    Registration& lookup(const std::string& rawName);
    void checkCycle(const std::string& name, const std::vector<std::string>& dependencies) const;
    ServiceRecord resolveInto(const std::vector<std::string>& names, ServiceScope* scope);
    ServiceInstance resolveWithArgsIn(const std::string& name, const std::vector<ServiceArg>& args, ServiceScope* scope);

    std::map<std::string, Registration> registrations_;
    std::map<std::string, ParameterizedRegistration> parameterized_;
    // Names under construction, outermost first: a request for one of them is a cycle,
    // also when it comes through a factory's own lookups.
    std::vector<std::string> constructing_;

    friend class ServiceScope;
};

}  // namespace quorvy
