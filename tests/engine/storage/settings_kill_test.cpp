// The settings store killed while it saves, at many points: the file always holds one whole
// save, the old one or the new one, and the next open leaves no temporary file behind.
#include "tests/engine/storage/storage_fixture.h"
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Save number `n` holds n, and a text whose length and letters follow from n.
std::string payload(int n) {
    return std::string(size_t(50 + n % 400), char('a' + n % 26));
}

void saveForever() {
    UserDefault* store = UserDefault::getInstance();
    for (int n = 1;; ++n) {
        store->setIntegerForKey("n", n);
        store->setStringForKey("payload", payload(n));
        store->flush();
    }
}

class SettingsKillTest : public StorageTest {
  protected:
    // The files a write leaves while it runs: "UserDefault.xml." and six letters or digits.
    size_t temporaries() const {
        const std::string prefix = "UserDefault.xml.";
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            n += name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6;
        }
        return n;
    }
};

TEST_F(SettingsKillTest, EveryKillLeavesOneWholeSave) {
    int kills = 0, latest = 0;
    size_t temporariesLeft = 0;
    for (int point = 0; point < 150; ++point) {
        SCOPED_TRACE("kill " + std::to_string(point));
        // From before the first save to well into the ones that follow.
        kills += killDuring(saveForever, std::chrono::microseconds(200 + 97 * point));
        temporariesLeft += temporaries();
        UserDefault::reset();
        sink_.clear();
        const int n = UserDefault::getInstance()->getIntegerForKey("n", 0);
        if (n != 0) {
            EXPECT_EQ(UserDefault::getInstance()->getStringForKey("payload"), payload(n));
        }
        for (const TraceEvent& line : sink_.ofType("log"))
            EXPECT_NE(line.str("text").find("did not finish"), std::string::npos)
                << "the only line may be about a removed temporary: " << line.str("text");
        EXPECT_EQ(temporaries(), 0u) << "the open removes what the kill left";
        latest = std::max(latest, n);
    }
    EXPECT_EQ(kills, 150) << "every kill came while the child was saving";
    EXPECT_GT(latest, 1) << "the kills reached later saves";
    RecordProperty("temporaries_left_by_kills", int(temporariesLeft));
}

} // namespace
} // namespace engine
