/*
 * Turns registered service names into shared instances, building them on request and caching them
 * by lifetime. Registration stores a recipe per name and rejects declared cycles; resolution
 * returns a cached instance if there is one, and otherwise builds the dependencies recursively
 * before the service itself. Singletons are cached in their registration, scoped instances in the
 * scope passed down the calls, and transient ones nowhere. Plain and parameterised resolution
 * share one stack of names under construction, so a cycle that runs through factories raises an
 * error instead of recursing without end. The code takes no lock, so a container must not be used
 * from several threads at once.
 */
#include "app/container/service_container.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace quorvy {

namespace {

// Blank text gives an empty string; the early return also keeps npos out of the length arithmetic.
std::string trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would be escaped like control characters. With it, UTF-8 text passes through
            // unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Pops the name pushed for one construction, also when construction throws.
struct ConstructionGuard {
    std::vector<std::string>& stack;
    // Nested constructions finish before the outer one, so the last entry is the one pushed just
    // before this guard was made.
    ~ConstructionGuard() { stack.pop_back(); }
};

}  // namespace

const char* lifetimeName(Lifetime lifetime) {
    switch (lifetime) {
    case Lifetime::Singleton: return "singleton";
    case Lifetime::Scoped: return "scoped";
    case Lifetime::Transient: return "transient";
    }
    // Reached for a value outside the enumeration, which a cast can produce.
    return "singleton";
}

// Uses the shortest text that reads back as the same double, so 1 gives "1" and 2.5 gives "2.5".
// NaN and the infinities get fixed spellings before the conversion.
ServiceArg ServiceArg::number(double value) {
    if (std::isnan(value)) return plain("NaN");
    if (std::isinf(value)) return plain(value > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return plain(std::string(buf, end));
}

// Undefined and null give different words, so they select different cached instances. JSON text is
// used exactly as given: two texts that differ in spacing or member order count as different
// arguments.
std::string ServiceArg::keyText() const {
    switch (kind) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Json:
    case Kind::Plain: return text;
    }
    return text;
}

std::string argumentKey(const std::vector<ServiceArg>& args) {
    std::vector<std::string> pieces;
    pieces.reserve(args.size());
    for (const auto& a : args) pieces.push_back(a.keyText());
    return join(pieces, "::");
}

// ---- Resolver and scope --------------------------------------------------------------

ServiceInstance Resolver::resolveInstance(const std::string& name) { return container_.resolveOne(name, nullptr); }

// After an explicit dispose(), just the instances created since then are left to dispose here.
ServiceScope::~ServiceScope() { dispose(); }

ServiceInstance ServiceScope::resolve(const std::string& name) { return container_->resolveOne(name, this); }

ServiceInstance ServiceScope::resolveWithArgs(const std::string& name, const std::vector<ServiceArg>& args) {
    return container_->resolveWithArgsIn(name, args, this);
}

void ServiceScope::dispose() {
    // The map is emptied before the first callback runs, so a callback that resolves through this
    // scope again does not disturb the loop. Callbacks run in key order, not in reverse order of
    // creation, so a service must not rely on its dependencies being still undisposed.
    auto held = std::move(instances_);
    instances_.clear();
    for (auto& [name, instance] : held)
        if (instance.dispose) instance.dispose();
}

// ---- Registration ----------------------------------------------------------------------

ServiceContainer& ServiceContainer::addRegistration(Registration registration) {
    // Runs before the map is touched, so a rejected registration leaves the container as it was.
    if (!registration.dependencies.empty()) checkCycle(registration.name, registration.dependencies);
    auto it = registrations_.find(registration.name);
    if (it != registrations_.end() && it->second.instance) {
        // Nothing may keep using the replaced service through a cached dependent.
        for (auto& [name, r] : registrations_)
            if (r.lifetime == Lifetime::Singleton && !r.retain) r.instance = {};
    }
    std::string key = registration.name;
    // Overwrites the whole entry, so the old cached instance goes too, even if it was registered
    // as retained.
    registrations_[key] = std::move(registration);
    return *this;
}

// Leaves the construct member empty, so resolveOne() takes the factory branch. The dependency list
// feeds the cycle check alone; the factory fetches what it needs itself. An empty factory is
// accepted here and raises an error when the service is resolved.
ServiceContainer& ServiceContainer::addFactory(const std::string& name, const std::string& shortName,
                                               Lifetime lifetime, Factory factory,
                                               std::vector<std::string> dependencies, RegistrationOptions options) {
    Registration r;
    r.name = name;
    r.shortName = shortName;
    r.lifetime = lifetime;
    r.retain = options.retain;
    r.dependencies = std::move(dependencies);
    r.factory = std::move(factory);
    return addRegistration(std::move(r));
}

ServiceContainer& ServiceContainer::registerSingletonFactory(const std::string& name, const std::string& shortName,
                                                             Factory factory, std::vector<std::string> dependencies,
                                                             RegistrationOptions options) {
    return addFactory(name, shortName, Lifetime::Singleton, std::move(factory), std::move(dependencies), options);
}

ServiceContainer& ServiceContainer::registerScopedFactory(const std::string& name, const std::string& shortName,
                                                          Factory factory, std::vector<std::string> dependencies,
                                                          RegistrationOptions options) {
    return addFactory(name, shortName, Lifetime::Scoped, std::move(factory), std::move(dependencies), options);
}

ServiceContainer& ServiceContainer::registerTransientFactory(const std::string& name, const std::string& shortName,
                                                             Factory factory, std::vector<std::string> dependencies,
                                                             RegistrationOptions options) {
    return addFactory(name, shortName, Lifetime::Transient, std::move(factory), std::move(dependencies), options);
}

// There is no cycle check here, because what the factory will request is unknown until it runs;
// cycles surface during construction. Registering a name again replaces the entry together with
// the instances cached in it.
ServiceContainer& ServiceContainer::registerParameterized(const std::string& name, const std::string& shortName,
                                                          Lifetime lifetime, ParameterizedFactory factory,
                                                          RegistrationOptions options) {
    ParameterizedRegistration r;
    r.name = name;
    r.shortName = shortName;
    r.lifetime = lifetime;
    r.retain = options.retain;
    r.factory = std::move(factory);
    parameterized_[name] = std::move(r);
    return *this;
}

// Walks depth first from the new dependencies and throws on getting back to the new name. With A
// depending on B already stored, registering B with dependency A visits A, then B, and reports "B
// -> A -> B". Names are compared exactly, without the trimming and suffix fallback of lookup().
void ServiceContainer::checkCycle(const std::string& name, const std::vector<std::string>& dependencies) const {
    std::set<std::string> visited;
    std::vector<std::string> chain{name};
    std::function<void(const std::string&)> walk = [&](const std::string& dep) {
        if (dep == name) {
            chain.push_back(dep);
            throw ContainerError("Circular dependency detected: " + join(chain, " -> "));
        }
        // A name that was followed before is not walked again, which saves work on shared
        // dependencies and guarantees that the recursion ends.
        if (!visited.insert(dep).second) return;
        auto it = registrations_.find(dep);
        if (it == registrations_.end()) return;  // not registered yet: nothing to follow
        chain.push_back(dep);
        for (const auto& next : it->second.dependencies) walk(next);
        // Backing out keeps the chain equal to the current path, which is what the error prints.
        chain.pop_back();
    };
    for (const auto& dep : dependencies) walk(dep);
}

// ---- Resolution ------------------------------------------------------------------------

ServiceContainer::Registration& ServiceContainer::lookup(const std::string& rawName) {
    // Tested before trimming: a name of spaces passes, becomes empty and is then looked up as
    // "Service".
    if (rawName.empty()) throw ContainerError("Service name must be a non-empty string");
    const std::string name = trim(rawName);
    auto it = registrations_.find(name);
    const std::string suffix = "Service";
    const bool hasSuffix = name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    // An exact match wins. Otherwise "Profile" finds "ProfileService", while a name that already
    // ends in the suffix is not extended.
    if (it == registrations_.end() && !hasSuffix) it = registrations_.find(name + suffix);
    if (it == registrations_.end()) throw ContainerError("'" + name + "' is not a registered service");
    // The reference stays valid while a factory registers further services, because std::map does
    // not move its elements on insertion.
    return it->second;
}

// The caches and the cycle check use r.name, not the caller's spelling, so "Profile" and
// "ProfileService" lead to one instance.
ServiceInstance ServiceContainer::resolveOne(const std::string& rawName, ServiceScope* scope) {
    Registration& r = lookup(rawName);
    if (r.lifetime == Lifetime::Singleton && r.instance) return r.instance;
    if (scope) {
        auto held = scope->instances_.find(r.name);
        if (held != scope->instances_.end()) return held->second;
    }
    // The service is already being built further up the call stack. If the factory of X asks for Y
    // and that of Y asks for X, the stack holds X, Y and the message reads "X -> Y -> X".
    if (std::find(constructing_.begin(), constructing_.end(), r.name) != constructing_.end()) {
        auto chain = constructing_;
        chain.push_back(r.name);
        throw ContainerError("Circular dependency detected: " + join(chain, " -> "));
    }
    // The guard must directly follow the push, since its destructor pops unconditionally.
    constructing_.push_back(r.name);
    ConstructionGuard guard{constructing_};

    ServiceInstance instance;
    if (r.factory) {
        // The resolver carries no scope: a scoped service requested by a factory is built anew and
        // not cached.
        Resolver resolver(*this);
        instance = r.factory(resolver);
    } else if (r.construct) {
        std::vector<ServiceInstance> deps;
        deps.reserve(r.dependencies.size());
        for (const auto& depName : r.dependencies) {
            // Checked before the dependency is resolved, so a forbidden pairing does not build it.
            // A singleton would otherwise hold one scoped or transient instance for its whole
            // life. Factory registrations do not pass through this check.
            if (r.lifetime == Lifetime::Singleton) {
                const Registration& dep = lookup(depName);
                if (dep.lifetime != Lifetime::Singleton)
                    throw ContainerError("Singleton service '" + r.name + "' cannot depend on " +
                                         lifetimeName(dep.lifetime) + " service '" + dep.name + "'");
            }
            // Handing the scope on lets the dependency tree of a scoped service share the scope's
            // instances.
            deps.push_back(resolveOne(depName, scope));
        }
        instance = r.construct(deps);
    } else {
        throw ContainerError("Service '" + r.name + "' has no type or factory");
    }

    // Caching comes after construction has succeeded, so a throw leaves no entry. An empty
    // instance returned by a singleton's factory does not count as cached, and the factory runs
    // again on the next request.
    if (r.lifetime == Lifetime::Singleton)
        r.instance = instance;
    else if (r.lifetime == Lifetime::Scoped && scope)
        scope->instances_[r.name] = instance;
    return instance;
}

ServiceRecord ServiceContainer::resolveInto(const std::vector<std::string>& names, ServiceScope* scope) {
    // Names are compared as written, before trimming and the suffix fallback, and before anything
    // is built.
    std::set<std::string> distinct(names.begin(), names.end());
    if (distinct.size() != names.size()) {
        std::vector<std::string> quoted;
        for (const auto& n : names) quoted.push_back(jsonString(n));
        throw ContainerError("Duplicate dependency names: [" + join(quoted, ",") + "]");
    }
    ServiceRecord record;
    for (const auto& name : names) {
        auto instance = resolveOne(name, scope);
        // The second lookup is needed because resolveOne() returns the instance without its short
        // name. If two services share a short name, the later one takes the entry.
        record.entries_[lookup(name).shortName] = instance;
    }
    return record;
}

ServiceRecord ServiceContainer::resolve(const std::vector<std::string>& names) { return resolveInto(names, nullptr); }

ServiceRecord ServiceContainer::resolveScoped(const std::vector<std::string>& names) {
    // If a name fails to resolve, the clear below is not reached and the scope's destructor
    // disposes the scoped instances built so far.
    ServiceScope scope(*this);
    auto record = resolveInto(names, &scope);
    scope.instances_.clear();  // the record keeps the instances; the scope ends with this call
    return record;
}

ServiceInstance ServiceContainer::resolveWithArgs(const std::string& name, const std::vector<ServiceArg>& args) {
    return resolveWithArgsIn(name, args, nullptr);
}

ServiceInstance ServiceContainer::resolveWithArgsIn(const std::string& name, const std::vector<ServiceArg>& args,
                                                    ServiceScope* scope) {
    // The name must match exactly; the suffix fallback does not apply to parameterised services.
    auto it = parameterized_.find(name);
    if (it == parameterized_.end()) throw ContainerError("'" + name + "' is not a registered parameterized service");
    ParameterizedRegistration& r = it->second;
    const std::string key = argumentKey(args);
    // A scope keeps plain and parameterised instances in one map, so this key includes the service
    // name: "Room" with argument 42 becomes "Room::42". Singletons use the bare argument key
    // because their map belongs to one registration.
    const std::string scopeKey = name + "::" + key;
    if (r.lifetime == Lifetime::Singleton) {
        auto held = r.instances.find(key);
        if (held != r.instances.end()) return held->second;
    }
    if (r.lifetime == Lifetime::Scoped && scope) {
        auto held = scope->instances_.find(scopeKey);
        if (held != scope->instances_.end()) return held->second;
    }
    // Because the arguments are part of the key, Room::42 may request Room::43 while it is being
    // built; requesting Room::42 again is a cycle.
    if (std::find(constructing_.begin(), constructing_.end(), scopeKey) != constructing_.end()) {
        auto chain = constructing_;
        chain.push_back(scopeKey);
        throw ContainerError("Circular dependency detected: " + join(chain, " -> "));
    }
    constructing_.push_back(scopeKey);
    ConstructionGuard guard{constructing_};
    Resolver resolver(*this);
    ServiceInstance instance = r.factory(resolver, args);
    if (r.lifetime == Lifetime::Singleton)
        r.instances[key] = instance;
    else if (r.lifetime == Lifetime::Scoped && scope)
        scope->instances_[scopeKey] = instance;
    return instance;
}

// The scope stores a pointer to this container, so the container must outlive resolves made
// through the scope.
std::unique_ptr<ServiceScope> ServiceContainer::createScope() { return std::make_unique<ServiceScope>(*this); }

bool ServiceContainer::has(const std::string& name) const {
    return registrations_.count(name) != 0 || parameterized_.count(name) != 0;
}

void ServiceContainer::clearInstances() {
    for (auto& [name, r] : registrations_) {
        if (r.retain || !r.instance) continue;
        // Taken out of the registration first, so a dispose() that calls back into the container
        // does not receive the instance being dropped. The local also keeps the object alive: the
        // callback from makeInstance() holds just a weak pointer.
        auto instance = std::move(r.instance);
        r.instance = {};
        if (instance.dispose) instance.dispose();
    }
    for (auto& [name, r] : parameterized_) {
        if (r.retain) continue;
        auto held = std::move(r.instances);
        r.instances.clear();
        for (auto& [key, instance] : held)
            if (instance.dispose) instance.dispose();
    }
}

// Needs the exact name; an unknown one does nothing. Cached services that were built with the
// dropped instance stay cached.
void ServiceContainer::clearService(const std::string& name) {
    if (auto it = registrations_.find(name); it != registrations_.end() && it->second.instance) {
        auto instance = std::move(it->second.instance);
        it->second.instance = {};
        if (instance.dispose) instance.dispose();
    }
    // One name can be registered both as a plain and as a parameterised service, so both caches
    // are cleared.
    if (auto it = parameterized_.find(name); it != parameterized_.end()) {
        auto held = std::move(it->second.instances);
        it->second.instances.clear();
        for (auto& [key, instance] : held)
            if (instance.dispose) instance.dispose();
    }
}

}  // namespace quorvy
