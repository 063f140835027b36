// Storage: file lookup through the search paths, atomic writes, and the settings store (round
// trips across a restart, defaults, conversions, damaged files, its trace).
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/engine/storage/storage_fixture.h"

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

    std::vector<uint8_t> data = files()->getDataFromFile("blob.bin", FileKind::Picture);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files()->getStringFromFile("blob.bin", FileKind::Plist), bytes);
    EXPECT_TRUE(files()->getDataFromFile("missing.bin", FileKind::Picture).empty());
    EXPECT_TRUE(files()->getStringFromFile("missing.bin", FileKind::Plist).empty());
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
    const std::string keys[] = {"key with spaces & <marks>",
                                "new\nline",
                                "tab\t and cr\r",
                                "\"quoted'",
                                "]]></entry>",
                                "\x01"};
    for (const std::string& key : keys)
        store()->setStringForKey(key, key);
    store()->flush();
    UserDefault::reset();

    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store()->getStringForKey("s" + std::to_string(i), "default"), strings[i])
            << "string " << i;
    EXPECT_EQ(store()->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store()->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store()->getDoubleForKey("tiny"), 1e-300);
    EXPECT_EQ(store()->getFloatForKey("third"), 1.0f / 3.0f);
    for (const std::string& key : keys)
        EXPECT_EQ(store()->getStringForKey(key, "default"), key) << key;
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

// Log lines so far that contain `text`.
size_t linesWith(const std::vector<std::string>& lines, const std::string& text) {
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.find(text) != std::string::npos;
    return n;
}

// A damaged settings file keeps what can be read: a bad entry is dropped alone, a cut file
// keeps the entries before the cut. The original is kept aside with its bytes intact, and the
// store's file holds what was saved, so the next launch reads it cleanly.
TEST_F(StorageTest, DamagedFilesKeepWhatCanBeRead) {
    const std::string good = R"(<?xml version="1.0"?>
<settings>
  <entry key="isMusicOn" type="bool">false</entry>
  <entry key="isReviewCancle" type="int">1</entry>
  <entry key="name" type="string">a long enough value to cut</entry>
</settings>
)";
    const std::string beforeName = good.substr(0, good.find("<entry key=\"name\""));
    struct Case {
        const char* what;
        std::string bytes;
        bool nameKept;
        const char* said; // what the line about the damage names
    } cases[] = {
        {"a bad bool",
         beforeName + R"(<entry key="b" type="bool">banana</entry>)" +
             good.substr(beforeName.size()),
         true, "\"b\""},
        {"a bad number",
         beforeName + R"(<entry key="n" type="int">12abc</entry>)" + good.substr(beforeName.size()),
         true, "\"n\""},
        {"an unknown type",
         beforeName + R"(<entry key="x" type="blob">1</entry>)" + good.substr(beforeName.size()),
         true, "\"x\""},
        {"an entry without key",
         beforeName + R"(<entry type="int">1</entry>)" + good.substr(beforeName.size()), true,
         "no key"},
        {"cut before the last tag", good.substr(0, good.rfind("</settings>")), true, "offset"},
        {"cut inside the last value", good.substr(0, good.find("enough")), false, "\"name\""},
        {"cut inside the last entry's tag", good.substr(0, good.find("type=\"string")), false,
         "offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : filesIn(folder_.path()))
            fs::remove(folder_.path() + name);
        ASSERT_TRUE(writeFileBytes(settingsFile(), c.bytes));
        UserDefault::reset();
        sink_.clear();

        for (bool relaunched : {false, true}) {
            SCOPED_TRACE(relaunched ? "after a relaunch" : "on the first read");
            EXPECT_FALSE(store()->getBoolForKey("isMusicOn", true));
            EXPECT_EQ(store()->getIntegerForKey("isReviewCancle", 5), 1);
            EXPECT_EQ(store()->getStringForKey("name", "gone"),
                      c.nameKept ? "a long enough value to cut" : "gone");
            EXPECT_EQ(store()->getIntegerForKey("n", 7), 7);
            UserDefault::reset();
        }
        EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt"), c.bytes);
        EXPECT_GE(linesWith(logs(), c.said), 1u);
        EXPECT_EQ(linesWith(logs(), "UserDefault.xml.corrupt"), 1u);
        EXPECT_LE(logs().size(), 2u) << "one line for the damage, one for the copy kept aside";
    }
}

// Nothing to keep: the store starts empty, the file is kept aside, one line says so.
TEST_F(StorageTest, UnreadableContentStartsEmpty) {
    const std::string cases[] = {"", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17),
                                 "<plist><dict/></plist>"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        fs::remove(settingsFile() + ".corrupt");
        ASSERT_TRUE(writeFileBytes(settingsFile(), bytes));
        UserDefault::reset();
        sink_.clear();

        EXPECT_TRUE(store()->getBoolForKey("isMusicOn", true)) << "default, as the store is empty";
        EXPECT_EQ(linesWith(logs(), "UserDefault.xml.corrupt"), 1u);
        EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt"), bytes);

        store()->setIntegerForKey("isReviewCancle", 2);
        ASSERT_TRUE(store()->flush());
        UserDefault::reset();
        sink_.clear();
        EXPECT_EQ(store()->getIntegerForKey("isReviewCancle"), 2);
        EXPECT_TRUE(logs().empty()) << "the new file reads cleanly";
    }
}

// The first broken file survives a second corruption: each goes under a name of its own.
TEST_F(StorageTest, EachDamagedFileIsKeptAsideUnderANewName) {
    const std::string first = R"(<settings><entry key="b" type="bool">banana</entry>)";
    const std::string second = "garbage";
    const std::string third = R"(<settings><entry key="a" type="int">x</entry></settings>)";
    for (const std::string& bytes : {first, second, third}) {
        ASSERT_TRUE(writeFileBytes(settingsFile(), bytes));
        UserDefault::reset();
        store()->getBoolForKey("b");
    }
    EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt"), first);
    EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt.1"), second);
    EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt.2"), third);
}

// A save killed before its rename leaves its temporary file; the next open removes it, and
// leaves every other file alone.
TEST_F(StorageTest, StaleTemporariesAreRemovedWhenTheStoreOpens) {
    store()->setIntegerForKey("n", 3);
    ASSERT_TRUE(store()->flush());
    for (const char* name : {"UserDefault.xml.a1B2c3", "UserDefault.xml.ZZZZZZ"})
        ASSERT_TRUE(writeFileBytes(folder_.path() + name, "<settings>"));
    for (const char* name : {"UserDefault.xml.corrupt", "UserDefault.xml.toolong7",
                             "UserDefault.xml.a1-2c3", "Other.xml.a1B2c3", "notes.txt"})
        ASSERT_TRUE(writeFileBytes(folder_.path() + name, "keep"));
    UserDefault::reset();

    EXPECT_EQ(store()->getIntegerForKey("n"), 3);
    EXPECT_EQ(filesIn(folder_.path()),
              (std::set<std::string>{"UserDefault.xml", "UserDefault.xml.corrupt",
                                     "UserDefault.xml.toolong7", "UserDefault.xml.a1-2c3",
                                     "Other.xml.a1B2c3", "notes.txt"}));
}

// The store never writes what it could not read back: such a set is refused with a line, and
// what was there before stays.
TEST_F(StorageTest, SetsThatCouldNotBeReadBackAreRefused) {
    store()->setStringForKey("s", "before");
    sink_.clear();
    const std::string withNul("cut\0here", 8);
    store()->setBoolForKey("", true);
    store()->setIntegerForKey("", 1);
    store()->setFloatForKey("", 1.0f);
    store()->setDoubleForKey("", 1.0);
    store()->setStringForKey("", "x");
    store()->setStringForKey("s", withNul);
    store()->setStringForKey(withNul, "x");
    EXPECT_EQ(logs().size(), 7u);
    EXPECT_EQ(sink_.count("setting"), 0u);
    ASSERT_TRUE(store()->flush());
    UserDefault::reset();
    sink_.clear();

    EXPECT_EQ(store()->getStringForKey("s"), "before");
    EXPECT_EQ(store()->getStringForKey("cut", "none"), "none");
    EXPECT_FALSE(store()->getBoolForKey("", false));
    EXPECT_TRUE(logs().empty()) << "the file reads back cleanly";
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
