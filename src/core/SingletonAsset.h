#pragma once
// SingletonAsset<T> — a data asset of which exactly one instance exists, found among the named
// resources (the editor's asset) or made with T's defaults when there is none.
//
//   class FluidConfig : public SingletonAsset<FluidConfig> { ... };
//   FluidConfig& config = FluidConfig::Instance();
//
// The instance lives for the whole run of the Application; a new run (a new Application, as in
// tests) finds or builds it again.
#include "core/TypeName.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

#include <memory>

// The lookup both kinds of singleton share: the first registered asset of class T (saying so
// when there are several), or a new default one (saying that it will not persist).
template <typename T>
std::shared_ptr<T> findOrMakeSingleton() {
    const std::string name = typeName<T>();
    auto found = engine::Resources::loadAll<T>("");
    if (found.size() > 1)
        engine::Log::errorf("Found multiple {}s on the resources folder. {} is a singleton data asset and there "
                            "should only be one.",
                            name, name);
    if (!found.empty()) return found.front();
    engine::Log::errorf("Could not find a {} on the resources folder. It was created at runtime, therefore it will "
                        "not be visible on the assets folder and it will not persist.",
                        name);
    return std::make_shared<T>();
}

// Whether an instance built in some run of the Application belongs to the current run.
class SingletonRun {
public:
    bool isCurrent() const { return builtIn_ == engine::Application::runId(); }
    void markBuilt() { builtIn_ = engine::Application::runId(); }

private:
    unsigned long long builtIn_ = 0;
};

template <typename T>
class SingletonAsset : public engine::Object {
public:
    static T& Instance() {
        if (!_instance || !run_.isCurrent()) {
            _instance = findOrMakeSingleton<T>();
            run_.markBuilt();
        }
        return *_instance;
    }
    // Reads Instance and drops the result: the start-up step of each concrete singleton.
    static void BuildSingletonInstance() { (void)Instance(); }

protected:
    static inline std::shared_ptr<T> _instance;

private:
    static inline SingletonRun run_;
};
