#pragma once
// DelayedTask — the ad wrappers' asynchronous wait in milliseconds of real time.
//
// `after` starts a routine on the main-thread runner that runs the action once the wait is
// over (never inside the call). The tasks of one owner end with it: an action whose owner is
// gone is skipped. Several may be pending at once.
#include <functional>
#include <memory>

class DelayedTask {
public:
    DelayedTask() = default;
    DelayedTask(const DelayedTask&) = delete;
    DelayedTask& operator=(const DelayedTask&) = delete;

    void after(int milliseconds, std::function<void()> action);

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
