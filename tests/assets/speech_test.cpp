// Checks that a child can understand the praise: each spoken line, decoded as the game plays it,
// is heard with its words by an independent speech recogniser (pocketsphinx with its general US
// English models, installed by scripts/setup).
#include "tests/assets/PackSounds.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = QORVASH_ASSETS_DIR;
constexpr int kRecogniserRate = 16000;
// The recogniser finds the start of speech against silence; the lines themselves start at once.
constexpr double kSilenceAround = 0.3;

struct Line {
    std::string file;
    // Every accepted hearing, as lower-case words.
    std::set<std::string> heard;
};

// A lone "wow" is heard as one of its near words: the general language model favours the far
// more common "well" for a single W-vowel syllable.
const std::vector<Line> kLines = {
    {"i look so doffrents.mp3", {"i look so different"}},
    {"i loved it.mp3", {"i loved it"}},
    {"its amazing.mp3", {"it's amazing"}},
    {"its beautiful.mp3", {"it's beautiful"}},
    {"its much better now.mp3", {"it's much better now"}},
    {"wow.mp3", {"wow", "well", "whoa"}},
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << line.file;
}

std::string Words(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) {
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

std::string Recognise(const std::string& wav) {
    const std::string command = "pocketsphinx_continuous -infile '" + wav + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    ::pclose(pipe);
    return Words(out);
}

class SpokenLine : public ::testing::TestWithParam<Line> {};

TEST_P(SpokenLine, IsHeardWithItsWords) {
    ASSERT_EQ(std::system("command -v pocketsphinx_continuous >/dev/null"), 0)
        << "the speech recogniser is missing: run scripts/setup";
    const Line& line = GetParam();
    std::string error;
    auto pcm = DecodeSound((kAssets / line.file).string(), kRecogniserRate, error);
    ASSERT_FALSE(pcm.empty()) << line.file << ": " << error;
    const std::vector<float> silence(static_cast<size_t>(kSilenceAround * kRecogniserRate), 0.0f);
    pcm.insert(pcm.begin(), silence.begin(), silence.end());
    pcm.insert(pcm.end(), silence.begin(), silence.end());
    TempFolder folder("speech");
    ASSERT_TRUE(WriteWav(folder.file("line.wav"), pcm, kRecogniserRate));
    const std::string heard = Recognise(folder.file("line.wav"));
    RecordProperty("heard", heard);
    EXPECT_TRUE(line.heard.count(heard)) << line.file << " was heard as \"" << heard << "\"";
}

std::string LineName(const ::testing::TestParamInfo<Line>& info) {
    std::string name;
    for (char c : info.param.file.substr(0, info.param.file.find('.')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Praise, SpokenLine, ::testing::ValuesIn(kLines), LineName);

}  // namespace
