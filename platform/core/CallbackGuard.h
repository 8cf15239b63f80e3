// CallbackGuard.h: runs one engine callback so that an exception is logged instead of tearing down the frame.
#pragma once

#include <exception>
#include <string>

namespace platform {

class Component;

class CallbackGuard {
public:
    // While above 0, some callback is on the stack: scene loads wait for a safe point.
    static int depth();

    template <class Call> static void run(Component const& component, char const* callback, Call&& call)
    {
        Depth entered;
        try {
            call();
        } catch (std::exception const& error) {
            report(component, callback, error.what());
        } catch (...) {
            report(component, callback, "unknown exception");
        }
    }

    // Marks user code on the stack for as long as it lives (run() holds one; a routine step too).
    struct Depth {
        Depth();
        ~Depth();
        Depth(Depth const&) = delete;
        Depth& operator=(Depth const&) = delete;
    };

private:
    static void report(Component const& component, char const* callback, std::string const& what);
};

} // namespace platform
