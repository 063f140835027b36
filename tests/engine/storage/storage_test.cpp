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
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives the bare names of what stands directly in the folder, subfolders included as names. Tests
// compare the whole set, so one stray file is enough to fail them.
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
    // A folder with a picture's name: the lookup has to pass over it, as it finds files only.
    fs::create_directories(folder_.path() + "first/folder.png");
    // One path is given without its final slash and one with it; the expected results have a
    // single slash either way.
    files()->setSearchPaths({folder_.path() + "first", folder_.path() + "second/"});

    // An empty `expected` stands for not found. A relative name takes the first folder that has
    // it, so both.png comes from "first", while a full path is looked up as it stands and not
    // joined to a search path.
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
    // The length is given so that the string goes on past its zero byte. With that byte, 0xff and
    // a line end in it, a read that stops at a zero or converts text would not give the same five
    // bytes.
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
    // Given without a final slash; the getter must return it with one, as callers append file
    // names directly.
    std::string nested = folder_.path() + "a/b/c";
    EXPECT_TRUE(files()->setWritablePath(nested));
    EXPECT_EQ(files()->getWritablePath(), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested));

    // The folder is deleted behind the engine's back. Asking for the path is enough to bring it
    // back, parents included.
    fs::remove_all(folder_.path() + "a");
    EXPECT_EQ(files()->getWritablePath(), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested)) << "recreated when it went missing";
}

TEST_F(StorageTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    std::string path = folder_.path() + "shot.png";
    // Longer than what replaces it, so that writing over the old bytes without cutting the rest
    // off would leave a tail after "new".
    ASSERT_TRUE(writeFileBytes(path, "old content that is longer"));

    EXPECT_TRUE(files()->writeFileAtomically(path, std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(readFileBytes(path), "new");
    EXPECT_TRUE(files()->writeFileAtomically(path, std::string("text")));
    EXPECT_EQ(readFileBytes(path), "text");
    EXPECT_EQ(filesIn(folder_.path()), std::set<std::string>{"shot.png"});
}

TEST_F(StorageTest, AtomicWriteFailureLogsAndLeavesNoTemporary) {
    // A folder that isn't empty stands where the file should go. The new content can be written
    // next to it, but the rename onto it fails, so this case needs the temporary file to be
    // cleaned up; in the other one the folder to write in is missing.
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
        // Checked with an assert because the next line reads the first entry.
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
    // These two sets come after the flush and live only in memory. The reset drops them, so the
    // old value 2 returns and the second key is missing.
    store()->setIntegerForKey("isReviewCancle", 1);
    store()->setBoolForKey("unflushed", true);

    UserDefault::reset();
    EXPECT_TRUE(store()->getBoolForKey("isMusicOn"));
    EXPECT_EQ(store()->getIntegerForKey("isReviewCancle"), 2);
    // Compared exactly, not within a tolerance: the text in the file must carry enough digits to
    // give back the same float.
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
    // This store was opened by the flush itself, with nothing read or set before. If it saved
    // without loading first, it would write an empty file over the 7.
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
    // The store keeps what it has loaded, so a new writable folder takes effect once it is reset
    // and opened again.
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("where", -1), -1) << "a new folder is a first launch";

    files()->setWritablePath(folder_.path());
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("where"), 1);
}

TEST_F(StorageTest, ExtremeAndAwkwardValuesRoundTrip) {
    // Text that XML tends to change or forbid: spaces at the ends, a carriage return that parsers
    // turn into a line feed, markup characters, the end mark of a CDATA section and control
    // characters.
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
    // Each key is stored as its own value, so a key that came back changed, or as another one,
    // would give the default or the wrong text.
    for (const std::string& key : keys)
        store()->setStringForKey(key, key);
    store()->flush();
    UserDefault::reset();

    // The first string is empty. With "default" as the fallback, a stored empty string can be told
    // from a missing one.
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
    // The default given by the caller wins over the type's own zero, false or empty text, which
    // the calls without one return.
    EXPECT_EQ(store()->getIntegerForKey("missing", 42), 42);
    EXPECT_EQ(store()->getFloatForKey("missing"), 0.0f);
    EXPECT_EQ(store()->getFloatForKey("missing", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("missing", -2.25), -2.25);
    EXPECT_EQ(store()->getStringForKey("missing"), "");
    EXPECT_EQ(store()->getStringForKey("missing", "dflt"), "dflt");
}

// What a value stored as one type reads as through each getter (defaults: false, -7, -7.5, "d").
TEST_F(StorageTest, ValuesConvertBetweenNumberTypesButNotToAndFromStrings) {
    // One row for each kind of stored value, with what the getters must give. Fractions are cut
    // toward zero, so -2.75 reads as -2. Numbers beyond int stop at its ends: 1e20 gives INT_MAX
    // and minus infinity INT_MIN. A number read as text, or text read as a number, gives the
    // default, even for "12".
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
        // Done once with the value still in memory and once read back from the file, since both
        // ways have to convert alike.
        for (bool restarted : {false, true}) {
            UserDefault::reset();
            c.set();
            store()->flush();
            if (restarted) UserDefault::reset();
            SCOPED_TRACE(std::string(c.what) + (restarted ? " after a restart" : " in memory"));
            EXPECT_EQ(store()->getBoolForKey("k", false), c.asBool);
            EXPECT_EQ(store()->getIntegerForKey("k", -7), c.asInt);
            EXPECT_EQ(store()->getDoubleForKey("k", -7.5), c.asDouble);
            // The float getter has no column of its own: its result is the double one narrowed to
            // float.
            EXPECT_EQ(store()->getFloatForKey("k", -7.5f), float(c.asDouble));
            EXPECT_EQ(store()->getStringForKey("k", "d"), c.asString);
        }
    }
}

// The trace has one line for each set, written when it is made and not when it is saved, and one
// for each flush. Doubles are traced under the type "float", and 0.92f appears as 0.92 without the
// digits a wider type would show.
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
    // Takes the events of every kind, so a log line among them would fail the comparison too.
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

// Five saves in a row go through five temporary files; the folder must still hold nothing but the
// settings.
TEST_F(StorageTest, FlushLeavesOnlyTheSettingsFile) {
    for (int i = 0; i < 5; ++i) {
        store()->setIntegerForKey("n", i);
        ASSERT_TRUE(store()->flush());
    }
    EXPECT_EQ(filesIn(folder_.path()), std::set<std::string>{"UserDefault.xml"});
}

TEST_F(StorageTest, FailedFlushLogsAndKeepsValuesInMemory) {
    // This set also loads the store while its folder is in order, so the obstacle made below is
    // met by the save and not by the load.
    store()->setIntegerForKey("n", 3);
    files()->setWritablePath(folder_.path() + "gone");
    fs::remove_all(folder_.path() + "gone");
    // Puts a folder that isn't empty under the settings file's name in the new writable folder, so
    // the file can't be put in its place.
    fs::create_directories(folder_.path() + "gone/UserDefault.xml/blocker");
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(logs().size(), 1u);
    // A failed save must not lose the value: it can still be read, and so be saved later.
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
    // The text up to the "name" entry. The first rows put one bad entry at this point and then go
    // on with the rest of the good text, so there are sound entries on both sides of the damage.
    const std::string beforeName = good.substr(0, good.find("<entry key=\"name\""));
    struct Case {
        const char* what;
        std::string bytes;
        // False where the cut falls inside the "name" entry; the two entries before it must
        // survive in every row.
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
        // Empties the folder, the copy set aside in the row before included, so that the plain
        // ".corrupt" name is free again.
        for (const std::string& name : filesIn(folder_.path()))
            fs::remove(folder_.path() + name);
        ASSERT_TRUE(writeFileBytes(settingsFile(), c.bytes));
        UserDefault::reset();
        sink_.clear();

        // The first round reads the damaged file and the second what the store left in its place.
        // No flush is called between them, so loading must itself have written the good entries
        // back.
        for (bool relaunched : {false, true}) {
            SCOPED_TRACE(relaunched ? "after a relaunch" : "on the first read");
            // The defaults differ from the stored values, false against true and 1 against 5, so
            // an entry that was lost can't pass for one that was read.
            EXPECT_FALSE(store()->getBoolForKey("isMusicOn", true));
            EXPECT_EQ(store()->getIntegerForKey("isReviewCancle", 5), 1);
            EXPECT_EQ(store()->getStringForKey("name", "gone"),
                      c.nameKept ? "a long enough value to cut" : "gone");
            // In the row with "12abc" the key exists in the file. Getting 7 shows that the entry
            // was dropped and not read as 12.
            EXPECT_EQ(store()->getIntegerForKey("n", 7), 7);
            UserDefault::reset();
        }
        EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt"), c.bytes);
        EXPECT_GE(linesWith(logs(), c.said), 1u);
        // One line for both rounds together: the second finds a sound file and sets nothing aside.
        EXPECT_EQ(linesWith(logs(), "UserDefault.xml.corrupt"), 1u);
        EXPECT_LE(logs().size(), 2u) << "one line for the damage, one for the copy kept aside";
    }
}

// Nothing to keep: the store starts empty, the file is kept aside, one line says so.
TEST_F(StorageTest, UnreadableContentStartsEmpty) {
    // An empty file, bytes that are no text, with zeros among them and so a length of 17 given,
    // and well-formed XML with another root element.
    const std::string cases[] = {"", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17),
                                 "<plist><dict/></plist>"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Frees the name for this round; otherwise the next file would be put aside under a
        // numbered one.
        fs::remove(settingsFile() + ".corrupt");
        ASSERT_TRUE(writeFileBytes(settingsFile(), bytes));
        UserDefault::reset();
        sink_.clear();

        EXPECT_TRUE(store()->getBoolForKey("isMusicOn", true)) << "default, as the store is empty";
        EXPECT_EQ(linesWith(logs(), "UserDefault.xml.corrupt"), 1u);
        EXPECT_EQ(readFileBytes(settingsFile() + ".corrupt"), bytes);

        // Starting empty must not block the store: a value is set, saved and read back from a file
        // that causes no log line.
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
        // The reset only drops the store. This read opens it again, which is when the damaged file
        // is found and set aside. The three rounds use ".corrupt", then ".corrupt.1", then
        // ".corrupt.2".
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
    // Both names have the shape of a save's temporary file: the settings name, a dot and six
    // letters or digits.
    for (const char* name : {"UserDefault.xml.a1B2c3", "UserDefault.xml.ZZZZZZ"})
        ASSERT_TRUE(writeFileBytes(folder_.path() + name, "<settings>"));
    // Each of these misses that shape in one way: a longer ending, a dash among the six
    // characters, another file's name in front, or no likeness at all. The damaged copy in
    // particular must stay.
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
    // The length is given so that the zero byte in the middle is part of the string; without it
    // the text would end at "cut".
    const std::string withNul("cut\0here", 8);
    store()->setBoolForKey("", true);
    store()->setIntegerForKey("", 1);
    store()->setFloatForKey("", 1.0f);
    store()->setDoubleForKey("", 1.0);
    store()->setStringForKey("", "x");
    store()->setStringForKey("s", withNul);
    store()->setStringForKey(withNul, "x");
    // Five sets with an empty key, one with a zero byte in the value and one with it in the key:
    // one line for each.
    EXPECT_EQ(logs().size(), 7u);
    EXPECT_EQ(sink_.count("setting"), 0u);
    ASSERT_TRUE(store()->flush());
    UserDefault::reset();
    sink_.clear();

    EXPECT_EQ(store()->getStringForKey("s"), "before");
    // A key cut short at its zero byte would have been stored under "cut".
    EXPECT_EQ(store()->getStringForKey("cut", "none"), "none");
    EXPECT_FALSE(store()->getBoolForKey("", false));
    EXPECT_TRUE(logs().empty()) << "the file reads back cleanly";
}

TEST_F(StorageTest, UnreadableSettingsFileIsMovedAsideToo) {
    // A folder stands where the settings file should be. It is moved aside whole, which frees the
    // name, so the flush further down can write a real file there.
    fs::create_directories(settingsFile());
    EXPECT_EQ(store()->getIntegerForKey("n", 9), 9);
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_TRUE(fs::is_directory(settingsFile() + ".corrupt"));

    store()->setIntegerForKey("n", 4);
    EXPECT_TRUE(store()->flush());
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("n"), 4);
}

// One line of text for each log line, used to show the log when an expectation fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A limit lowered for one test and put back after it.
class LoweredLimit {
  public:
    // The old limit is read while the members are set up, before the body replaces it.
    LoweredLimit(FileKind kind, size_t bytes) : kind_(kind), saved_(sizeLimit(kind)) {
        setSizeLimit(kind, bytes);
    }
    // Runs when the scope is left by a failed assert as well, so later tests get the usual limit
    // back.
    ~LoweredLimit() { setSizeLimit(kind_, saved_); }
    // Not copyable: a second object would put the limit back a second time, and perhaps too early.
    LoweredLimit(const LoweredLimit&) = delete;
    LoweredLimit& operator=(const LoweredLimit&) = delete;

  private:
    FileKind kind_;
    size_t saved_;
};

// Identifies a file apart from its name, so a test can tell a rename, which keeps the number, from
// a copy, which gets a new one. lstat looks at a link itself, so a link to nothing has a number
// too. Gives 0 when there is nothing at the path.
uintmax_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? uintmax_t(info.st_ino) : 0;
}

// ---- Size limits ----

// A file far beyond the limit of its kind is refused before a byte is read, with one line; the
// files here are sparse, so nothing that large is written.
TEST_F(StorageTest, AssetsBeyondTheLimitOfTheirKindAreRefusedUnread) {
    files()->setSearchPaths({folder_.path()});
    struct Case {
        FileKind kind;
        const char* name;
        const char* kindName;
    } cases[] = {{FileKind::Picture, "page.png", "pictures"},
                 {FileKind::Plist, "list.plist", "property lists"},
                 {FileKind::Sound, "music.mp3", "sounds"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.path() + c.name;
        ASSERT_TRUE(writeFileBytes(path, "head"));
        // The cast comes before the shift because 3 << 30, or 3221225472, doesn't fit a 32-bit
        // int.
        fs::resize_file(path, uintmax_t(3) << 30);
        sink_.clear();
        EXPECT_TRUE(files()->getDataFromFile(c.name, c.kind).empty());
        const std::string why = "3221225472 bytes, beyond the " +
                                std::to_string(sizeLimit(c.kind)) + "-byte limit for " + c.kindName;
        EXPECT_EQ(logs(), std::vector<std::string>{"cannot read " + path + ": " + why});
        // The three ways to ask must agree: the read that logs, the one that returns its error,
        // and the check that reads nothing.
        EXPECT_EQ(readFileWithin(path, c.kind).error, why) << "the workers' read says the same";
        EXPECT_EQ(whyNotReadable(path, c.kind), why);

        // Lasts until the end of this round. With a limit of 4 bytes, "head" is still read and a
        // fifth byte is refused, so the limit itself is allowed.
        const LoweredLimit lowered(c.kind, 4);
        fs::resize_file(path, 4);
        EXPECT_EQ(files()->getStringFromFile(c.name, c.kind), "head") << "at the limit is within";
        fs::resize_file(path, 5);
        EXPECT_EQ(readFileWithin(path, c.kind).error,
                  std::string("5 bytes, beyond the 4-byte limit for ") + c.kindName);
    }
}

// Each thing that is not a file to read is named as what it is, for every reader alike.
TEST_F(StorageTest, ReadsNameWhatStandsInPlaceOfAFile) {
    const std::string base = folder_.path();
    fs::create_directories(base + "folder");
    // A blocking open of a fifo for reading waits until someone writes to it, so a reader that
    // opened first and looked later would hang this test.
    ASSERT_EQ(::mkfifo((base + "fifo").c_str(), 0644), 0);
    fs::create_symlink(base + "nowhere", base + "dangling");
    ASSERT_TRUE(writeFileBytes(base + "empty", ""));
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {{"folder", "it is a folder"},
                 {"fifo", "it is a fifo"},
                 {"dangling", "it is a link to nothing"},
                 {"absent", "No such file or directory"},
                 {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = readFileWithin(base + c.name, FileKind::Settings);
        EXPECT_EQ(read.error, c.why);
        EXPECT_TRUE(read.bytes.empty());
    }
    files()->setSearchPaths({base});
    sink_.clear();
    // An empty file is no error for the plain read above, but an asset with no bytes is of no use,
    // so this reader logs it.
    EXPECT_TRUE(files()->getDataFromFile("empty", FileKind::Plist).empty());
    EXPECT_EQ(logs(), std::vector<std::string>{"cannot read " + base + "empty: the file is empty"});
}

// ---- UserDefault: bounds ----

// A settings file the store cannot read is moved aside by its name, never copied, and the line
// says what stood there: a folder, a fifo, a link to nothing, a file beyond the limit.
TEST_F(StorageTest, AnUnreadableSettingsFileIsRenamedAsideWithItsCause) {
    const std::string path = settingsFile();
    // Well-formed, but 300 KB of text takes it past the 262144 bytes allowed for settings, so its
    // size alone decides.
    const std::string longFile = "<settings><entry key=\"s\" type=\"string\">" +
                                 std::string(300 << 10, 'x') + "</entry></settings>";
    struct Case {
        const char* what;
        std::function<void()> make;
        // The cause as it must appear in brackets in the log line.
        std::string why;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(path + "/inside"); }, "it is a folder"},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "it is a fifo"},
        {"a link to nothing", [&] { fs::create_symlink(path + ".gone", path); },
         "it is a link to nothing"},
        {"a valid file with one long string", [&] { ASSERT_TRUE(writeFileBytes(path, longFile)); },
         std::to_string(longFile.size()) + " bytes, beyond the 262144-byte limit for settings"},
        {"200 MB of zeros",
         [&] {
             ASSERT_TRUE(writeFileBytes(path, ""));
             // Growing the file by its size writes no data: 200 << 20 is 209715200 bytes.
             fs::resize_file(path, 200 << 20);
         },
         "209715200 bytes, beyond the 262144-byte limit for settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes folders with their content, since some rounds leave one behind under the
        // ".corrupt" name.
        for (const std::string& name : filesIn(folder_.path()))
            fs::remove_all(folder_.path() + name);
        c.make();
        // Taken before the store opens, to be compared with the number of the file set aside.
        const uintmax_t inode = inodeOf(path);
        UserDefault::reset();
        sink_.clear();

        EXPECT_EQ(store()->getIntegerForKey("n", 9), 9);
        EXPECT_EQ(logs(), std::vector<std::string>{"settings: cannot read " + path + " (" + c.why +
                                                   "); moved aside as " + path +
                                                   ".corrupt, starting empty"});
        EXPECT_EQ(inodeOf(path + ".corrupt"), inode) << "the same file under a new name";
        store()->setIntegerForKey("n", 4);
        EXPECT_TRUE(store()->flush());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("n"), 4);
    }
}

// A damaged file that can be read is set aside under a second name, not copied, and the store's
// file holds what was read.
TEST_F(StorageTest, ADamagedFileIsSetAsideWithoutACopy) {
    ASSERT_TRUE(writeFileBytes(settingsFile(),
                               R"(<settings><entry key="a" type="int">1</entry>)"
                               R"(<entry key="b" type="bool">tru</entry></settings>)"));
    // The damaged file's own number: it must turn up under the ".corrupt" name, while the settings
    // file gets another, being written anew with the entry that could be read.
    const uintmax_t inode = inodeOf(settingsFile());
    EXPECT_EQ(store()->getIntegerForKey("a"), 1);
    EXPECT_EQ(inodeOf(settingsFile() + ".corrupt"), inode);
    EXPECT_NE(inodeOf(settingsFile()), inode);
    UserDefault::reset();
    sink_.clear();
    EXPECT_EQ(store()->getIntegerForKey("a"), 1);
    EXPECT_TRUE(logs().empty()) << joined(logs());
}

// No value the store takes makes a file it would refuse: a text or key over 64 KB is refused,
// and so is a value that would take the file past its limit, the value before it kept.
TEST_F(StorageTest, SetsThatWouldPassTheSizeLimitsAreRefused) {
    // The first is one byte over the 65536 allowed for a text or key. The second fits on its own,
    // and four of them make 245760 bytes, within the file's 262144; a fifth would make 307200.
    const std::string tooLong(64 * 1024 + 1, 'x'), large(60 * 1024, 'y');
    store()->setStringForKey("s", tooLong);
    store()->setBoolForKey(tooLong, true);
    EXPECT_EQ(logs().size(), 2u) << joined(logs());
    for (const char* key : {"a", "b", "c", "d"})
        store()->setStringForKey(key, large);
    sink_.clear();
    store()->setStringForKey("e", large);
    // Accepted although the file is nearly full, because it takes the place of 60 KB under the
    // same key. The new size has to leave out the value being replaced.
    store()->setStringForKey("b", "short");
    const std::vector<std::string> lines = logs();
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_NE(lines[0].find("\"e\" is refused: the file would be"), std::string::npos) << lines[0];
    EXPECT_EQ(sink_.count("setting"), 1u) << "refused sets are not traced";
    ASSERT_TRUE(store()->flush());
    UserDefault::reset();
    sink_.clear();
    EXPECT_EQ(store()->getStringForKey("a"), large);
    EXPECT_EQ(store()->getStringForKey("b"), "short");
    EXPECT_EQ(store()->getStringForKey("e", "none"), "none");
    // Refused on its first set, "s" has no earlier value to keep and stays missing.
    EXPECT_EQ(store()->getStringForKey("s", "none"), "none");
    EXPECT_TRUE(logs().empty()) << joined(logs());
}

TEST_F(StorageTest, AnEntryLongerThanTheValueLimitIsDroppedAlone) {
    // 66560 bytes of text pass the limit for one value, but the file stays well within its own, so
    // it is read and the entry after the long one is kept.
    ASSERT_TRUE(writeFileBytes(settingsFile(), "<settings><entry key=\"s\" type=\"string\">" +
                                                   std::string(65 * 1024, 'x') +
                                                   "</entry><entry key=\"n\" type=\"int\">3</entry>"
                                                   "</settings>"));
    EXPECT_EQ(store()->getIntegerForKey("n"), 3);
    EXPECT_EQ(store()->getStringForKey("s", "none"), "none");
    EXPECT_EQ(linesWith(logs(), "entry \"s\" longer than 65536 bytes dropped"), 1u);
}

// A save that fails every time says so once, then counts: one line for each hundred more and
// one for the rest when the run ends.
TEST_F(StorageTest, ASaveFailingAgainAndAgainIsSaidOnceThenCounted) {
    // Loads the store before the folder is put in its way, so that the 250 saves fail and not the
    // opening.
    store()->setIntegerForKey("n", 1);
    fs::create_directories(settingsFile() + "/in-the-way");
    sink_.clear();
    for (int save = 0; save < 250; ++save)
        EXPECT_FALSE(store()->flush());
    // The first failure is said in full and 249 are counted: two lines for a hundred each, then 49
    // that are still unsaid until this call.
    sayRepeatCounts();
    const std::string line = "cannot write " + settingsFile() + ": Is a directory";
    EXPECT_EQ(logs(), (std::vector<std::string>{line, line + " (repeated 100 more times)",
                                                line + " (repeated 100 more times)",
                                                line + " (repeated 49 more times)"}));
}

} // namespace
} // namespace engine
