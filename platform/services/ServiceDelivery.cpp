#include "platform/services/ServiceDelivery.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

namespace {

    struct Binding {
        DispatchQueue* queue { nullptr };
        ServiceDelivery::Clock clock;
    };

    struct Pending {
        double due { 0 };
        unsigned generation { 0 };
        DispatchQueue* queue { nullptr };
        ServiceDelivery::Clock clock;
        ServiceDelivery::Task task;
    };

    std::mutex bindingMutex;
    Binding binding;
    std::atomic<unsigned> generation { 0 };

    // Small slack so that a delay of exactly n frames is over at the n-th frame despite rounding.
    constexpr double timeSlack = 1e-9;

    void poll(std::shared_ptr<Pending> const& answer)
    {
        if (answer->generation != generation.load())
            return;
        if (answer->clock() + timeSlack < answer->due) {
            // Posted during a drain, so it is looked at again at the next one: once per frame.
            answer->queue->post([answer] { poll(answer); });
            return;
        }
        answer->task();
    }

} // namespace

void ServiceDelivery::bind(DispatchQueue& queue, Clock clock)
{
    std::lock_guard lock(bindingMutex);
    ++generation;
    binding = Binding { &queue, std::move(clock) };
}

void ServiceDelivery::unbind()
{
    std::lock_guard lock(bindingMutex);
    ++generation;
    binding = Binding {};
}

bool ServiceDelivery::isBound()
{
    std::lock_guard lock(bindingMutex);
    return binding.queue != nullptr;
}

void ServiceDelivery::deliver(double delaySeconds, Task task)
{
    auto answer = std::make_shared<Pending>();
    {
        std::lock_guard lock(bindingMutex);
        answer->queue = binding.queue;
        answer->clock = binding.clock;
    }
    if (!answer->queue) {
        auto* engine = Engine::current();
        if (!engine) {
            Log::error("Simulated service answer dropped: no engine runs and no main-thread queue is bound");
            return;
        }
        // The answer lives in this engine's queue, so the engine outlives every reading of its clock.
        answer->queue = &engine->dispatchQueue();
        answer->clock = [engine] { return engine->time().unscaledTime(); };
    }
    answer->due = answer->clock() + (delaySeconds > 0 ? delaySeconds : 0);
    answer->generation = generation.load();
    answer->task = std::move(task);
    answer->queue->post([answer] { poll(answer); });
}

void ServiceDelivery::cancelPending() { ++generation; }

} // namespace platform
