// Storage: file lookup through the search paths, atomic writes, and the settings store (round
// trips across a restart, defaults, conversions, damaged files, its trace).
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A fresh temporary writable folder (a first launch), a trace sink, and a quiet log.
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousWritable_ = files()->getWritablePath();
        previousSearch_ = files()->getSearchPaths();
        files()->setWritablePath(folder_.path());
        UserDefault::reset();
        setLogEcho(false);
        Trace::attach(&sink_);
    }

    void TearDown() override {
        Trace::detach(&sink_);
        setLogEcho(true);
        UserDefault::reset();
        files()->setWritablePath(previousWritable_);
        files()->setSearchPaths(previousSearch_);
    }

    static FileUtils* files() { return FileUtils::getInstance(); }
    static UserDefault* store() { return UserDefault::getInstance(); }
    std::string settingsFile() const { return folder_.path() + "UserDefault.xml"; }

    // Log lines so far.
    std::vector<std::string> logs() const { return logTexts(sink_); }

    TempFolder folder_{"storage"};
    std::string previousWritable_;
    std::vector<std::string> previousSearch_;
    MemoryTraceSink sink_;
};

// ---- FileUtils ----

TEST_F(StorageTest, SearchPathsAreTriedInOrder) {
    fs::create_directories(folder_.path() + "first");
    fs::create_directories(folder_.path() + "second/sub");
    ASSERT_TRUE(writeFileBytes(folder_.path() + "first/both.png", "1"));
    ASSERT_TRUE(writeFileBytes(folder_.path() + "second/both.png", "2"));
    ASSERT_TRUE(writeFileBytes(folder_.path() + "second/only.png", "2"));
    ASSERT_TRUE(writeFileBytes(folder_.path() + "second/sub/nested.png", "3"));
    fs::create_directories(folder_.path() + "first/folder.png");
    files()->setSearchPaths({folder_.path() + "first", folder_.path() + "second/"});

    struct Case {
        std::string name, expected;
    } cases[] = {
        {"both.png", folder_.path() + "first/both.png"},
        {"only.png", folder_.path() + "second/only.png"},
        {"sub/nested.png", folder_.path() + "second/sub/nested.png"},
        {folder_.path() + "first/both.png", folder_.path() + "first/both.png"},
        {"none.png", ""},
        {folder_.path() + "none.png", ""},
        {"folder.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files()->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    EXPECT_TRUE(logs().empty()) << "lookups never log; callers say what is missing";
}

TEST_F(StorageTest, ReadsWholeFilesAndGivesEmptyWhenMissing) {
    std::string bytes("a\0b\xff\n", 5);
    ASSERT_TRUE(writeFileBytes(folder_.path() + "blob.bin", bytes));
    files()->setSearchPaths({folder_.path()});

    std::vector<uint8_t> data = files()->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files()->getStringFromFile("blob.bin"), bytes);
    EXPECT_TRUE(files()->getDataFromFile("missing.bin").empty());
    EXPECT_TRUE(files()->getStringFromFile("missing.bin").empty());
}

TEST_F(StorageTest, WritableFolderIsCreatedAndEndsInSlash) {
    std::string nested = folder_.path() + "a/b/c";
    EXPECT_TRUE(files()->setWritablePath(nested));
    EXPECT_EQ(files()->getWritablePath(), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested));

    fs::remove_all(folder_.path() + "a");
    EXPECT_EQ(files()->getWritablePath(), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested)) << "recreated when it went missing";
}

TEST_F(StorageTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    std::string path = folder_.path() + "shot.png";
    ASSERT_TRUE(writeFileBytes(path, "old content that is longer"));

    EXPECT_TRUE(files()->writeFileAtomically(path, std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(readFileBytes(path), "new");
    EXPECT_TRUE(files()->writeFileAtomically(path, std::string("text")));
    EXPECT_EQ(readFileBytes(path), "text");
    EXPECT_EQ(filesIn(folder_.path()), std::set<std::string>{"shot.png"});
}

TEST_F(StorageTest, AtomicWriteFailureLogsAndLeavesNoTemporary) {
    fs::create_directories(folder_.path() + "blocked/file.txt/inside");
    struct Case {
        const char* what;
        std::string folder;
    } cases[] = {
        {"missing folder", folder_.path() + "no/such/folder/"},
        {"a folder in the way of the rename", folder_.path() + "blocked/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink_.clear();
        std::string path = c.folder + "file.txt";
        EXPECT_FALSE(files()->writeFileAtomically(path, std::string("x")));
        ASSERT_EQ(logs().size(), 1u);
        EXPECT_NE(logs()[0].find(path), std::string::npos) << logs()[0];
    }
    EXPECT_EQ(filesIn(folder_.path()), std::set<std::string>{"blocked"});
    EXPECT_EQ(filesIn(folder_.path() + "blocked"), std::set<std::string>{"file.txt"});
}

// ---- UserDefault ----

TEST_F(StorageTest, FirstLaunchIsEmptyAndQuiet) {
    EXPECT_FALSE(store()->getBoolForKey("isGameLaunchFirstTime"));
    EXPECT_TRUE(logs().empty());
    EXPECT_FALSE(fs::exists(settingsFile())) << "reading writes nothing";
}

TEST_F(StorageTest, ValuesSurviveARestartOnlyWhenFlushed) {
    store()->setBoolForKey("isMusicOn", true);
    store()->setIntegerForKey("isReviewCancle", 2);
    store()->setFloatForKey("AdScaleRatio", 0.92f);
    store()->setDoubleForKey("precise", 0.1);
    store()->setStringForKey("name", "Grill");
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("isReviewCancle", 1);
    store()->setBoolForKey("unflushed", true);

    UserDefault::reset();
    EXPECT_TRUE(store()->getBoolForKey("isMusicOn"));
    EXPECT_EQ(store()->getIntegerForKey("isReviewCancle"), 2);
    EXPECT_EQ(store()->getFloatForKey("AdScaleRatio"), 0.92f);
    EXPECT_EQ(store()->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(store()->getStringForKey("name"), "Grill");
    EXPECT_FALSE(store()->getBoolForKey("unflushed"));
    EXPECT_TRUE(logs().empty());
}

TEST_F(StorageTest, FlushBeforeAnyReadKeepsWhatTheFileHeld) {
    store()->setIntegerForKey("kept", 7);
    store()->flush();
    UserDefault::reset();
    store()->flush();
    UserDefault::reset();

    store()->setIntegerForKey("added", 1);
    store()->flush();
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("kept"), 7);
    EXPECT_EQ(store()->getIntegerForKey("added"), 1);
}

TEST_F(StorageTest, StoreLoadsFromTheCurrentWritableFolder) {
    store()->setIntegerForKey("where", 1);
    store()->flush();

    std::string other = folder_.path() + "other/";
    files()->setWritablePath(other);
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("where", -1), -1) << "a new folder is a first launch";

    files()->setWritablePath(folder_.path());
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("where"), 1);
}

TEST_F(StorageTest, ExtremeAndAwkwardValuesRoundTrip) {
    const std::string strings[] = {"",           " ",          "  padded  ", "two\nlines",
                                   "tab\there",  "<&>\"'",     "ünïcødé 🍢",  "]]>",
                                   "cr\r\nlf\r", "\x01ctl\x1f"};
    for (size_t i = 0; i < std::size(strings); ++i)
        store()->setStringForKey("s" + std::to_string(i), strings[i]);
    store()->setIntegerForKey("min", INT_MIN);
    store()->setIntegerForKey("max", INT_MAX);
    store()->setDoubleForKey("tiny", 1e-300);
    store()->setFloatForKey("third", 1.0f / 3.0f);
    store()->setStringForKey("key with spaces & <marks>", "ok");
    store()->flush();
    UserDefault::reset();

    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store()->getStringForKey("s" + std::to_string(i), "default"), strings[i])
            << "string " << i;
    EXPECT_EQ(store()->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store()->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store()->getDoubleForKey("tiny"), 1e-300);
    EXPECT_EQ(store()->getFloatForKey("third"), 1.0f / 3.0f);
    EXPECT_EQ(store()->getStringForKey("key with spaces & <marks>"), "ok");
}

TEST_F(StorageTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(store()->getBoolForKey("missing"));
    EXPECT_TRUE(store()->getBoolForKey("missing", true));
    EXPECT_EQ(store()->getIntegerForKey("missing"), 0);
    EXPECT_EQ(store()->getIntegerForKey("missing", 42), 42);
    EXPECT_EQ(store()->getFloatForKey("missing"), 0.0f);
    EXPECT_EQ(store()->getFloatForKey("missing", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("missing", -2.25), -2.25);
    EXPECT_EQ(store()->getStringForKey("missing"), "");
    EXPECT_EQ(store()->getStringForKey("missing", "dflt"), "dflt");
}

// What a value stored as one type reads as through each getter (defaults: false, -7, -7.5, "d").
TEST_F(StorageTest, ValuesConvertBetweenNumberTypesButNotToAndFromStrings) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    } cases[] = {
        {"bool true", [] { store()->setBoolForKey("k", true); }, true, 1, 1.0, "d"},
        {"int 0", [] { store()->setIntegerForKey("k", 0); }, false, 0, 0.0, "d"},
        {"int 3", [] { store()->setIntegerForKey("k", 3); }, true, 3, 3.0, "d"},
        {"float 2.75", [] { store()->setFloatForKey("k", 2.75f); }, true, 2, 2.75, "d"},
        {"float -2.75", [] { store()->setFloatForKey("k", -2.75f); }, true, -2, -2.75, "d"},
        {"double 1e20", [] { store()->setDoubleForKey("k", 1e20); }, true, INT_MAX, 1e20, "d"},
        {"double -inf", [] { store()->setDoubleForKey("k", -INFINITY); }, true, INT_MIN, -INFINITY,
         "d"},
        {"string 12", [] { store()->setStringForKey("k", "12"); }, false, -7, -7.5, "12"},
        {"string true", [] { store()->setStringForKey("k", "true"); }, false, -7, -7.5, "true"},
    };
    for (const Case& c : cases) {
        for (bool restarted : {false, true}) {
            UserDefault::reset();
            c.set();
            store()->flush();
            if (restarted) UserDefault::reset();
            SCOPED_TRACE(std::string(c.what) + (restarted ? " after a restart" : " in memory"));
            EXPECT_EQ(store()->getBoolForKey("k", false), c.asBool);
            EXPECT_EQ(store()->getIntegerForKey("k", -7), c.asInt);
            EXPECT_EQ(store()->getDoubleForKey("k", -7.5), c.asDouble);
            EXPECT_EQ(store()->getFloatForKey("k", -7.5f), float(c.asDouble));
            EXPECT_EQ(store()->getStringForKey("k", "d"), c.asString);
        }
    }
}

TEST_F(StorageTest, SetsAndFlushesAreTracedInOrder) {
    store()->setBoolForKey("isMusicOn", true);
    store()->setIntegerForKey("isReviewCancle", 0);
    store()->flush();
    store()->setFloatForKey("AdScaleRatio", 1.0f);
    store()->setFloatForKey("ratio", 0.92f);
    store()->setDoubleForKey("d", 0.2);
    store()->setStringForKey("s", "a\"b");
    store()->flush();

    std::vector<std::string> got;
    for (const TraceEvent& e : sink_.events())
        got.push_back(traceBody(e));
    std::vector<std::string> expected = {
        R"({"ev":"setting","key":"isMusicOn","type":"bool","value":true})",
        R"({"ev":"setting","key":"isReviewCancle","type":"int","value":0})",
        R"({"ev":"flush"})",
        R"({"ev":"setting","key":"AdScaleRatio","type":"float","value":1.0})",
        R"({"ev":"setting","key":"ratio","type":"float","value":0.92})",
        R"({"ev":"setting","key":"d","type":"float","value":0.2})",
        R"({"ev":"setting","key":"s","type":"string","value":"a\"b"})",
        R"({"ev":"flush"})",
    };
    EXPECT_EQ(got, expected);
}

TEST_F(StorageTest, FlushLeavesOnlyTheSettingsFile) {
    for (int i = 0; i < 5; ++i) {
        store()->setIntegerForKey("n", i);
        ASSERT_TRUE(store()->flush());
    }
    EXPECT_EQ(filesIn(folder_.path()), std::set<std::string>{"UserDefault.xml"});
}

TEST_F(StorageTest, FailedFlushLogsAndKeepsValuesInMemory) {
    store()->setIntegerForKey("n", 3);
    files()->setWritablePath(folder_.path() + "gone");
    fs::remove_all(folder_.path() + "gone");
    fs::create_directories(folder_.path() + "gone/UserDefault.xml/blocker");
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(logs().size(), 1u);
    EXPECT_EQ(store()->getIntegerForKey("n"), 3);
}

// A damaged settings file is moved aside with its bytes intact, one line says so, the store
// starts empty, and the next flush writes a good file again.
TEST_F(StorageTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    store()->setBoolForKey("isMusicOn", true);
    store()->setIntegerForKey("isReviewCancle", 1);
    store()->setStringForKey("name", "a long enough value to cut in the middle");
    store()->flush();
    const std::string good = readFileBytes(settingsFile());
    ASSERT_GT(good.size(), 40u);

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated in half", good.substr(0, good.size() / 2)},
        {"truncated before the last tag", good.substr(0, good.rfind("</"))},
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17)},
        {"another root", "<plist><dict/></plist>"},
        {"a bad number", R"(<settings><entry key="n" type="int">12abc</entry></settings>)"},
        {"a bad bool", R"(<settings><entry key="b" type="bool">yes</entry></settings>)"},
        {"an unknown type", R"(<settings><entry key="x" type="blob">1</entry></settings>)"},
        {"an entry without key", R"(<settings><entry type="int">1</entry></settings>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(settingsFile() + ".corrupt");
        ASSERT_TRUE(writeFileBytes(settingsFile(), c.bytes));
        UserDefault::reset();
        sink_.clear();

        EXPECT_TRUE(store()->getBoolForKey("isMusicOn", true)) << "default, as the store is empty";
        EXPECT_EQ(store()->getIntegerForKey("isReviewCancle", 5), 5);
        ASSERT_EQ(logs().size(), 1u);
        EXPECT_NE(logs()[0].find("UserDefault.xml.corrupt"), std::string::npos) << logs()[0];
        EXPECT_FALSE(fs::exists(settingsFile()));
        EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt"), c.bytes);

        store()->setIntegerForKey("isReviewCancle", 2);
        ASSERT_TRUE(store()->flush());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("isReviewCancle"), 2);
        EXPECT_EQ(logs().size(), 1u) << "the new file reads cleanly";
    }
}

TEST_F(StorageTest, UnreadableSettingsFileIsMovedAsideToo) {
    fs::create_directories(settingsFile());
    EXPECT_EQ(store()->getIntegerForKey("n", 9), 9);
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_TRUE(fs::is_directory(settingsFile() + ".corrupt"));

    store()->setIntegerForKey("n", 4);
    EXPECT_TRUE(store()->flush());
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("n"), 4);
}

} // namespace
} // namespace engine
