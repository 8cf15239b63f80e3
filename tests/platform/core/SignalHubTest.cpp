// The typed signal hub: one instance per type, identity-based removal, synchronous ordered dispatch.
#include "platform/core/SignalHub.h"
#include "platform/core/ComponentOf.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The type itself is the key under which the hub keeps the signal, so two signals with equal
// arguments still need two classes. The template arguments fix what dispatch takes and what a
// listener must accept.
class OnChangeSong : public platform::Signal<int, bool> { };
class OnPause : public platform::Signal<> { };

std::vector<std::string> g_heard;

struct Listener {
    // Goes in front of each entry, so the order of the listeners can be read from g_heard.
    std::string name;
    void heard(int index, bool changePos)
    {
        g_heard.push_back(name + ":" + std::to_string(index) + (changePos ? "+" : "-"));
    }
};

void freeListener(int index, bool)
{
    g_heard.push_back("free:" + std::to_string(index));
}

// Subscribes when it wakes and never unsubscribes, which leaves it to the signal to drop the
// listener once the component is destroyed.
class ListeningComponent final : public platform::ComponentOf<ListeningComponent> {
public:
    void heard(int index, bool) { g_heard.push_back("component:" + std::to_string(index)); }

protected:
    void onWake() override
    {
        platform::SignalHub::get<OnChangeSong>().addListener(*this, &ListeningComponent::heard);
    }
};

} // namespace

TEST(SignalHub, DispatchesInSubscriptionOrderAndRemovesByIdentity)
{
    support::EngineHarness harness;
    g_heard.clear();
    auto& signal = platform::SignalHub::get<OnChangeSong>();
    EXPECT_EQ(&signal, &platform::SignalHub::get<OnChangeSong>()) << "one instance per type";

    Listener a { "a" };
    Listener b { "b" };
    signal.addListener(a, &Listener::heard);
    signal.addListener(b, &Listener::heard);
    signal.addListener(freeListener);
    // The same object and method a second time is kept as a second subscription, so a is heard
    // twice in each dispatch: once first and once last.
    signal.addListener(a, &Listener::heard);
    signal.dispatch(1, true);
    signal.dispatch(2, false);
    EXPECT_EQ(g_heard,
        (std::vector<std::string> { "a:1+", "b:1+", "free:1", "a:1+", "a:2-", "b:2-", "free:2", "a:2-" }));

    g_heard.clear();
    // Removes one of a's two subscriptions, not both, which is why a:3+ is still heard once below.
    signal.removeListener(a, &Listener::heard);
    signal.removeListener(freeListener);
    signal.removeListener(b, &Listener::heard);
    signal.removeListener(b, &Listener::heard); // Not there any more: nothing happens.
    signal.dispatch(3, true);
    EXPECT_EQ(g_heard, (std::vector<std::string> { "a:3+" }));

    platform::SignalHub::get<OnPause>().dispatch(); // No listener: no effect.
}

TEST(SignalHub, DestroyedComponentListenersAreSkipped)
{
    support::EngineHarness harness;
    g_heard.clear();
    auto& component = harness.spawn<ListeningComponent>();
    auto& signal = platform::SignalHub::get<OnChangeSong>();
    signal.dispatch(1, false);
    component.gameObject().destroy();
    harness.stepFrames(1);
    signal.dispatch(2, false);
    EXPECT_EQ(g_heard, (std::vector<std::string> { "component:1" }));
    // The entry of the destroyed component is not just passed over: after this dispatch it is gone
    // from the list too.
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(SignalHub, ListenersAddedDuringDispatchHearTheNextOne)
{
    g_heard.clear();
    // This test has no harness, so it empties the hub itself, and fetches the signal only after
    // that. The reset at the end removes the subscription of adder, which is a local.
    platform::SignalHub::reset();
    auto& signal = platform::SignalHub::get<OnChangeSong>();
    // Static because a member function of the local struct Adder may not use automatic variables
    // of the enclosing function.
    static Listener late { "late" };
    struct Adder {
        void heard(int, bool)
        {
            platform::SignalHub::get<OnChangeSong>().addListener(late, &Listener::heard);
        }
    } adder;
    signal.addListener(adder, &Adder::heard);
    signal.dispatch(1, true);
    EXPECT_TRUE(g_heard.empty());
    signal.dispatch(2, true);
    // The first dispatch adds late but does not call it. The second calls it once and adds it
    // again, and that new subscription also has to wait, so there is one entry and not two.
    EXPECT_EQ(g_heard, (std::vector<std::string> { "late:2+" }));
    platform::SignalHub::reset();
}
