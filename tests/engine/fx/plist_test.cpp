// Tests of the XML plist reader: the value kinds, typed reads and malformed documents.
#include "engine/fx/Plist.h"

#include <gtest/gtest.h>

#include <string>

using engine::PlistValue;
using Kind = PlistValue::Kind;

namespace {

// Passes the byte count along with the pointer, so the reader gets an explicit length; the "Empty"
// case below reaches it with a size of 0.
engine::PlistResult parse(const std::string& text) {
    return engine::parsePlist(text.data(), text.size());
}

TEST(Plist, ReadsEveryKindInNestedContainers) {
    const engine::PlistResult r = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>fire.png</string>
  <key>rate</key><real>12.5</real>
  <key>count</key><integer>-7</integer>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><integer>1</integer><dict><key>x</key><real>2</real></dict></array>
</dict></plist>)");
    // An assertion, because the lines after it dereference the root; on failure the test stops
    // here and prints the reader's own error.
    ASSERT_TRUE(r.root) << r.error;
    const PlistValue& root = *r.root;
    EXPECT_EQ(root.kind(), Kind::Dict);
    EXPECT_EQ(root.find("name")->text(), "fire.png");
    EXPECT_DOUBLE_EQ(root.find("rate")->asNumber(0), 12.5);
    EXPECT_DOUBLE_EQ(root.find("count")->asNumber(0), -7);
    // The fallback of 5 is neither 1 nor 0, so a pass shows that the boolean was converted and not
    // replaced by the fallback.
    EXPECT_DOUBLE_EQ(root.find("on")->asNumber(5), 1);
    EXPECT_DOUBLE_EQ(root.find("off")->asNumber(5), 0);
    EXPECT_EQ(root.find("blob")->kind(), Kind::Data);
    const PlistValue& list = *root.find("list");
    // The size has to hold before items()[1] is indexed below.
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_DOUBLE_EQ(list.items()[1].find("x")->asNumber(0), 2);
    // find gives null in two situations: a dict without the key, and, on the next line, a value
    // that is an array and has no keys.
    EXPECT_EQ(root.find("absent"), nullptr);
    EXPECT_EQ(list.find("x"), nullptr);
}

TEST(Plist, NumbersFallBackWhenTextIsNotANumber) {
    const engine::PlistResult r =
        parse("<plist><dict><key>a</key><string>12</string><key>b</key><string>abc</string>"
              "<key>c</key><array/></dict></plist>");
    ASSERT_TRUE(r.root) << r.error;
    // Text counts as a number if it parses: "12" inside a string element reads as 12, while "abc"
    // and the array both give the fallback of -1.
    EXPECT_DOUBLE_EQ(r.root->find("a")->asNumber(-1), 12);
    EXPECT_DOUBLE_EQ(r.root->find("b")->asNumber(-1), -1);
    EXPECT_DOUBLE_EQ(r.root->find("c")->asNumber(-1), -1);
}

TEST(Plist, AcceptsADocumentWithoutThePlistWrapper) {
    const engine::PlistResult r = parse("<dict><key>k</key><integer>3</integer></dict>");
    ASSERT_TRUE(r.root) << r.error;
    EXPECT_DOUBLE_EQ(r.root->find("k")->asNumber(0), 3);
}

// One broken document. The name becomes part of the generated test name, so it must be unique and
// made of letters, digits or underscores; PrintTo makes a failure show the name instead of raw
// bytes.
struct MalformedCase {
    const char* name;
    const char* text;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class PlistMalformed : public testing::TestWithParam<MalformedCase> {};

// A refused document must leave the root empty and carry a message, so a caller can test the root
// and then report the error.
TEST_P(PlistMalformed, GivesNoRootAndSaysWhy) {
    const engine::PlistResult r = parse(GetParam().text);
    EXPECT_FALSE(r.root);
    EXPECT_FALSE(r.error.empty());
}

// The dict cases cover a key at the end, two keys in a row and a value with no key before it.
// DeepUnknown puts the bad element two arrays down, so a failure there has to travel up and fail
// the whole document.
INSTANTIATE_TEST_SUITE_P(
    Documents, PlistMalformed,
    testing::Values(
        MalformedCase{"Empty", ""}, MalformedCase{"NotXml", "maxParticles = 5"},
        MalformedCase{"Unclosed", "<plist><dict><key>a</key><real>1</real>"},
        MalformedCase{"EmptyPlist", "<plist></plist>"},
        MalformedCase{"KeyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
        MalformedCase{"TwoKeys", "<plist><dict><key>a</key><key>b</key><real>1</real></dict>"
                                 "</plist>"},
        MalformedCase{"ValueWithoutKey", "<plist><dict><real>1</real></dict></plist>"},
        MalformedCase{"UnknownElement", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        MalformedCase{"DeepUnknown", "<plist><array><array><blob/></array></array></plist>"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// Builds balanced markup: a depth of 2 gives two opening array tags, two closing ones and the
// plist element around them.
std::string nestedArrays(size_t depth) {
    std::string text = "<plist>";
    for (size_t i = 0; i < depth; ++i)
        text += "<array>";
    for (size_t i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>";
}

// Nesting is bounded, so a hostile file is refused instead of exhausting the stack.
TEST(Plist, DeepNestingIsRefusedAndTheLimitItselfReads) {
    const engine::PlistResult deep = parse(nestedArrays(100000));
    EXPECT_FALSE(deep.root);
    EXPECT_NE(deep.error.find("nested deeper than"), std::string::npos) << deep.error;

    // The limit is inclusive: exactly kPlistDepthLimit arrays still read and one more is refused.
    // The plist wrapper does not use up a level.
    const engine::PlistResult atLimit = parse(nestedArrays(engine::kPlistDepthLimit));
    ASSERT_TRUE(atLimit.root) << atLimit.error;
    const engine::PlistResult beyond = parse(nestedArrays(engine::kPlistDepthLimit + 1));
    EXPECT_FALSE(beyond.root);
}

} // namespace
