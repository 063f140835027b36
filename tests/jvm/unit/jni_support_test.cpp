// The JNI support without a VM: UTF-8 <-> UTF-16 conversion, and calls made before the load
// hook has run, which must log one line and call nothing.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/jni/JavaClasses.h"
#include "engine/platform/jni/JavaVm.h"
#include "engine/platform/jni/JniHostCalls.h"
#include "engine/platform/jni/Utf16.h"

#include <gtest/gtest.h>

namespace engine::jni {
namespace {

TEST(Utf16Test, WellFormedTextRoundTrips) {
    // The rows cover UTF-8 forms of one to four bytes, the last being surrogate pairs in UTF-16.
    // U+FFFD is included as real text, which must come through unchanged. The last row gives its
    // length explicitly, since a plain literal would end at the zero.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"/data/Saved_Image.png", u"/data/Saved_Image.png"},
        {"\xC3\xA7\xC4\x9F\xC4\xB0", u"\u00e7\u011f\u0130"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", u"\u041f\u0440\u0438"},
        {"\xE4\xB8\xAD\xEF\xBF\xBD", u"\u4e2d\ufffd"},
        {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", u"\U0001F600\U0010FFFF"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ToUtf16(utf8), utf16);
        EXPECT_EQ(utf16ToUtf8(utf16), utf8);
    }
}

TEST(Utf16Test, MalformedUtf8BecomesOneReplacementPerIllFormedPart) {
    // The count depends on how far a sequence could still have been valid. E0 cannot be followed
    // by 80, so all three bytes of the overlong form fail one by one and give three replacements.
    // F0 9F 98 is a proper beginning of a character, so it gives a single one, and the "b" after
    // it is kept.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"\x80", u"\ufffd"},                               // lone continuation byte
        {"a\xC3(", u"a\ufffd("},                           // lead without its continuation
        {"\xC0\xAF", u"\ufffd\ufffd"},                     // overlong '/'
        {"\xE0\x80\xAF", u"\ufffd\ufffd\ufffd"},           // overlong three-byte form
        {"\xED\xA0\x80", u"\ufffd\ufffd\ufffd"},           // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"}, // above U+10FFFF
        {"\xF0\x9F\x98"
         "b",
         u"\ufffd"
         "b"},                   // truncated four-byte form
        {"\xE4\xB8", u"\ufffd"}, // cut off at the end
        {"\xFF\xFE", u"\ufffd\ufffd"},
    };
    for (const auto& [utf8, utf16] : cases) {
        // Printed in escaped form, because the bytes are not valid text for a failure message.
        SCOPED_TRACE(testing::PrintToString(utf8));
        EXPECT_EQ(utf8ToUtf16(utf8), utf16);
    }
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacements) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape. EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(utf16ToUtf8(u"a\xD800"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A low surrogate with nothing before it, then a high one with the text ending after it:
    // neither can form a pair.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

class BeforeLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Trace::attach(&trace_);
    }
    void TearDown() override {
        // A test may have installed a backend that lives in its own body, so the pointer is
        // dropped before the next test. The trace is detached for the same reason, since trace_
        // goes away with the fixture.
        HostCalls::install(nullptr);
        Trace::detach(&trace_);
        setLogEcho(true);
    }
    MemoryTraceSink trace_;
};

TEST_F(BeforeLoadTest, NoVmMeansNoEnvironment) {
    EXPECT_EQ(currentEnv(), nullptr);
}

TEST_F(BeforeLoadTest, HostCallsLogOneLineAndCallNothing) {
    JniHostCalls backend;
    HostCalls::install(&backend);
    HostResult result = HostCalls::callStaticBool("org/example/Host", "ask", "()Z");
    EXPECT_FALSE(result.found);
    EXPECT_FALSE(result.value);
    EXPECT_FALSE(
        HostCalls::callStaticVoidString("org/example/Host", "share", "(Ljava/lang/String;)V", "x")
            .found);
    // One log line for each of the two calls. The host events are recorded as well, so the trace
    // shows what was asked even though no Java method was reached.
    EXPECT_EQ(trace_.count("log"), 2u);
    EXPECT_EQ(trace_.count("host"), 2u);
}

TEST_F(BeforeLoadTest, KeepingAClassLogsOneLine) {
    EXPECT_FALSE(keepClass("org/example/Host"));
    // A null name is refused in the same way as a real one, with its own log line, which brings
    // the total to two.
    EXPECT_FALSE(keepClass(nullptr));
    EXPECT_EQ(trace_.count("log"), 2u);
}

} // namespace
} // namespace engine::jni
