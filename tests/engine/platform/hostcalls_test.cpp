// The host-call facade, the desktop registry and the scripted host: what is called, what comes
// back, the "host" trace event, and that no call can fail loudly or call a wrong handler.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/HostRegistry.h"
#include "engine/platform/ScriptedHost.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Class name in the slash-separated form JNI uses. The scripted host answers for this class only.
constexpr const char* kClass = "org/example/host/Activity";

// Installs a scripted host with one method for each call shape: "()Z", "()V" and
// "(Ljava/lang/String;)V". Tests call through the static HostCalls facade and then compare what
// the host recorded with what the trace received.
class HostCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Trace::attach(&trace_);
        // The false given here is the result that the expected trace text of the "bool" case
        // relies on.
        host_.provideBool("fullAd", false);
        host_.provideVoid("banner");
        host_.provideVoidString("share");
        HostCalls::install(&host_);
    }
    void TearDown() override {
        // The facade was given the address of a fixture member, so it is uninstalled before that
        // member is destroyed.
        HostCalls::install(nullptr);
        Trace::detach(&trace_);
        setLogEcho(true);
    }

    // The trace fields of the one host event, without time stamps.
    std::string onlyHostEvent() const {
        std::vector<TraceEvent> events = trace_.ofType("host");
        EXPECT_EQ(events.size(), 1u);
        // EXPECT_EQ does not stop the function, so front() needs its own guard against an empty
        // list.
        if (events.empty()) return {};
        return traceBody(events.front());
    }

    MemoryTraceSink trace_;
    ScriptedHost host_{kClass};
};

// The result is changed between calls without providing the method again, so the answer has to be
// looked up on each call. A successful call logs nothing.
TEST_F(HostCallsTest, BoolMethodReturnsWhatTheHostSays) {
    for (bool value : {true, false}) {
        host_.setResult("fullAd", value);
        HostResult result = HostCalls::callStaticBool(kClass, "fullAd", "()Z");
        EXPECT_TRUE(result.found);
        EXPECT_TRUE(result.done);
        EXPECT_EQ(result.value, value);
    }
    EXPECT_EQ(host_.count("fullAd"), 2u);
    EXPECT_EQ(trace_.count("log"), 0u);
}

// Compares the whole event body as text, so an extra, missing or reordered field fails. Void calls
// carry no result field, while a bool call has one even when the method is not found.
TEST_F(HostCallsTest, EveryCallEmitsOneHostEventWithExactlyItsFields) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"bool", [] { HostCalls::callStaticBool(kClass, "fullAd", "()Z"); },
         R"({"ev":"host","class":"org/example/host/Activity","method":"fullAd","sig":"()Z",)"
         R"("args":[],"found":true,"result":false})"},
        {"void", [] { HostCalls::callStaticVoid(kClass, "banner", "()V"); },
         R"({"ev":"host","class":"org/example/host/Activity","method":"banner","sig":"()V",)"
         R"("args":[],"found":true})"},
        {"string",
         [] {
             HostCalls::callStaticVoidString(kClass, "share", "(Ljava/lang/String;)V", "/a b.png");
         },
         R"({"ev":"host","class":"org/example/host/Activity","method":"share",)"
         R"("sig":"(Ljava/lang/String;)V","args":["/a b.png"],"found":true})"},
        {"missing bool", [] { HostCalls::callStaticBool(kClass, "nope", "()Z"); },
         R"({"ev":"host","class":"org/example/host/Activity","method":"nope","sig":"()Z",)"
         R"("args":[],"found":false,"result":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed because onlyHostEvent expects exactly one host event and the cases share the
        // sink.
        trace_.clear();
        c.call();
        EXPECT_EQ(onlyHostEvent(), c.event);
    }
}

// The escapes form UTF-8 sequences of two, three and four bytes, so truncation or re-encoding of
// non-ASCII text would show.
TEST_F(HostCallsTest, StringArrivesByteForByte) {
    const char* text =
        "/data/Saved_Image.png \xC3\xA7\xC4\x9F \xD0\x96 \xE4\xB8\xAD \xF0\x9F\x98\x80";
    HostResult result =
        HostCalls::callStaticVoidString(kClass, "share", "(Ljava/lang/String;)V", text);
    EXPECT_TRUE(result.found);
    // A void call has no result to report, so value stays false although the method was found.
    EXPECT_FALSE(result.value);
    ASSERT_EQ(host_.calls().size(), 1u);
    EXPECT_EQ(host_.calls()[0].args, std::vector<std::string>{text});
}

// Each of these logs one line, emits its host event as not found and calls no handler.
TEST_F(HostCallsTest, CallsThatCannotBeMadeLogOneLineAndCallNothing) {
    struct Case {
        const char* name;
        std::function<HostResult()> call;
    };
    // Three kinds of failure: an unknown class or method, a signature that does not fit the method
    // or the entry point used, and a null argument. In the mismatch cases the method name does
    // exist, so matching by name alone would wrongly reach a handler.
    const std::vector<Case> cases = {
        {"missing method", [] { return HostCalls::callStaticVoid(kClass, "nope", "()V"); }},
        {"missing class", [] { return HostCalls::callStaticBool("org/Other", "fullAd", "()Z"); }},
        {"signature of another method",
         [] {
             return HostCalls::callStaticVoidString(kClass, "banner", "(Ljava/lang/String;)V", "x");
         }},
        {"bool entry, void signature",
         [] { return HostCalls::callStaticBool(kClass, "banner", "()V"); }},
        {"void entry, bool signature",
         [] { return HostCalls::callStaticVoid(kClass, "fullAd", "()Z"); }},
        {"string entry, void signature",
         [] { return HostCalls::callStaticVoidString(kClass, "banner", "()V", "x"); }},
        {"null string",
         [] {
             return HostCalls::callStaticVoidString(kClass, "share", "(Ljava/lang/String;)V",
                                                    nullptr);
         }},
        {"null class", [] { return HostCalls::callStaticVoid(nullptr, "banner", "()V"); }},
        {"null method", [] { return HostCalls::callStaticVoid(kClass, nullptr, "()V"); }},
        {"null signature", [] { return HostCalls::callStaticBool(kClass, "fullAd", nullptr); }},
    };
    // With true scripted, a false value below cannot have come from the handler.
    host_.setResult("fullAd", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace_.clear();
        HostResult result = c.call();
        EXPECT_FALSE(result.found);
        EXPECT_FALSE(result.done);
        EXPECT_FALSE(result.value);
        EXPECT_EQ(trace_.count("log"), 1u);
        // Has to stop the test on a wrong count, because the next line indexes the first event.
        ASSERT_EQ(trace_.count("host"), 1u);
        EXPECT_FALSE(trace_.ofType("host")[0].flag("found"));
    }
    // Checked once after the loop: the host is not cleared between cases, so a call from any of
    // them would still be recorded.
    EXPECT_TRUE(host_.calls().empty());
}

// Uninstalling the fixture's host recreates the state before startup. Each of the two calls must
// still leave one log line and one host event, which therefore come from the facade and not from a
// backend.
TEST_F(HostCallsTest, CallBeforeAnyBackendIsInstalledLogsOneLine) {
    HostCalls::install(nullptr);
    EXPECT_FALSE(HostCalls::callStaticBool(kClass, "fullAd", "()Z").found);
    EXPECT_FALSE(HostCalls::callStaticVoid(kClass, "banner", "()V").found);
    EXPECT_EQ(trace_.count("log"), 2u);
    EXPECT_EQ(trace_.count("host"), 2u);
    EXPECT_TRUE(host_.calls().empty());
}

// setResult alone brings a removed method back; no new provideBool is needed. The final counts
// show that calls made while a method is missing are not recorded: fullAd is called twice but
// counted once.
TEST_F(HostCallsTest, RemovedMethodIsMissingUntilProvidedAgain) {
    host_.removeMethod("fullAd");
    EXPECT_FALSE(HostCalls::callStaticBool(kClass, "fullAd", "()Z").found);
    host_.setResult("fullAd", true);
    HostResult result = HostCalls::callStaticBool(kClass, "fullAd", "()Z");
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.value);
    host_.removeMethod("share");
    EXPECT_FALSE(
        HostCalls::callStaticVoidString(kClass, "share", "(Ljava/lang/String;)V", "x").found);
    EXPECT_EQ(host_.count("fullAd"), 1u);
    EXPECT_EQ(host_.count("share"), 0u);
}

// Mixes the three call shapes to show that they share one list in call order, each entry with its
// own signature and arguments.
TEST_F(HostCallsTest, ScriptedHostRecordsCallsInOrder) {
    HostCalls::callStaticVoid(kClass, "banner", "()V");
    HostCalls::callStaticVoidString(kClass, "share", "(Ljava/lang/String;)V", "p");
    HostCalls::callStaticBool(kClass, "fullAd", "()Z");
    std::vector<ScriptedHost::Call> calls = host_.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "banner");
    EXPECT_EQ(calls[1].method, "share");
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"p"});
    EXPECT_EQ(calls[2].signature, "()Z");
    host_.clearCalls();
    EXPECT_TRUE(host_.calls().empty());
}

// Uses the registry directly, without the facade. Both classes have a method "go" but with
// different signatures, so a lookup that ignored the class or the signature would find a handler
// where none is expected.
TEST(HostRegistryTest, MethodsAreKeyedByClassNameAndSignature) {
    setLogEcho(false);
    HostRegistry registry;
    int a = 0, b = 0;
    registry.addVoid("org/A", "go", [&] { ++a; });
    registry.addBool("org/B", "go", [&] {
        ++b;
        return true;
    });
    EXPECT_TRUE(registry.invoke({"org/A", "go", "()V", {}}).found);
    EXPECT_FALSE(registry.invoke({"org/A", "go", "()Z", {}}).found);
    EXPECT_TRUE(registry.invoke({"org/B", "go", "()Z", {}}).value);
    EXPECT_FALSE(registry.invoke({"org/B", "go", "()V", {}}).found);
    // Each handler ran once although "go" was invoked four times, so the failed lookups did not
    // reach a handler.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Gives org/B a second "go" with another signature. remove takes no signature and drops both,
    // leaving the method of the same name in org/A alone.
    registry.addVoid("org/B", "go", [] {});
    registry.remove("org/B", "go");
    EXPECT_FALSE(registry.has("org/B", "go", "()Z"));
    EXPECT_FALSE(registry.has("org/B", "go", "()V"));
    EXPECT_TRUE(registry.has("org/A", "go", "()V"));
    setLogEcho(true);
}

// The outer handler goes back through the facade into the registry that is still running it. A
// registry that held a non-recursive lock while calling a handler would hang here.
TEST(HostRegistryTest, HandlerMayCallTheHostAgain) {
    HostRegistry registry;
    int inner = 0;
    registry.addVoid("org/A", "inner", [&] { ++inner; });
    registry.addVoid("org/A", "outer", [] { HostCalls::callStaticVoid("org/A", "inner", "()V"); });
    HostCalls::install(&registry);
    EXPECT_TRUE(HostCalls::callStaticVoid("org/A", "outer", "()V").found);
    // Uninstalled before the registry goes out of scope, since the facade holds a pointer to it.
    HostCalls::install(nullptr);
    EXPECT_EQ(inner, 1);
}

// Eight threads make 500 calls of each kind, so each count must be 4000. A lost update in the
// host's records or a wrong answer under contention would leave a count short.
TEST(HostRegistryTest, CallsFromManyThreadsAllArrive) {
    ScriptedHost host(kClass);
    host.provideVoid("tick");
    host.setResult("ask", true);
    HostCalls::install(&host);
    // Atomic because all the threads increment it.
    std::atomic<int> yes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                HostCalls::callStaticVoid(kClass, "tick", "()V");
                if (HostCalls::callStaticBool(kClass, "ask", "()Z").value) ++yes;
            }
        });
    // Joining first guarantees that no thread is still calling when the host is uninstalled, and
    // that the counts read afterwards are final.
    for (std::thread& thread : threads)
        thread.join();
    HostCalls::install(nullptr);
    EXPECT_EQ(host.count("tick"), 4000u);
    EXPECT_EQ(host.count("ask"), 4000u);
    EXPECT_EQ(yes.load(), 4000);
}

} // namespace
} // namespace engine
