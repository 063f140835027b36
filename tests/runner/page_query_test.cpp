// A web page's query read as the game's options: the runner's own values, percent-encoding,
// no ads unless asked, and a refusal naming the query parameter for anything else.
#include "runner/PageQuery.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using runner::AdsAnswer;

// The members are filled by position, so their order must match the rows below. The last two have
// defaults, which lets a row that expects neither the log nor the rating prompt stop after
// pauseAfter.
struct ReadQuery {
    std::string query;
    AdsAnswer ads;
    bool hostAd;
    uint32_t seed;
    long pauseAfter;
    bool showLog = false;
    bool rating = false;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row with it. The
    // empty query gets words of its own because it would otherwise print as nothing.
    friend void PrintTo(const ReadQuery& c, std::ostream* os) {
        *os << (c.query.empty() ? "no query" : c.query);
    }
};

class PageQueryReads : public ::testing::TestWithParam<ReadQuery> {};

TEST_P(PageQueryReads, AsTheRunnerOptionsOfTheSameNames) {
    const ReadQuery& want = GetParam();
    const runner::PageQueryResult read = runner::parsePageQuery(want.query);
    // A refused query leaves the defaults, so the comparisons below would only add noise; the
    // assertion stops at the error instead.
    ASSERT_EQ(read.error, "") << want.query;
    EXPECT_EQ(read.page.options.ads, want.ads);
    EXPECT_EQ(read.page.options.hostAd, want.hostAd);
    EXPECT_EQ(read.page.options.seed, want.seed);
    EXPECT_EQ(read.page.pauseAfter, want.pauseAfter);
    EXPECT_EQ(read.page.options.showLog, want.showLog);
    EXPECT_EQ(read.page.options.ratingPrompt, want.rating);
}

// Escapes are decoded in names as well as values: "%61" is "a", so "%61ds=f%61il" reads as
// ads=fail, and the empty parts after the two ampersands are passed over. A row without a seed
// expects 1, and one without ads expects None.
INSTANTIATE_TEST_SUITE_P(
    Queries, PageQueryReads,
    ::testing::Values(ReadQuery{"", AdsAnswer::None, false, 1, 0},
                      ReadQuery{"ads=ok&host-ad=yes", AdsAnswer::Ok, true, 1, 0},
                      ReadQuery{"ads=ok", AdsAnswer::Ok, false, 1, 0},
                      ReadQuery{"seed=42&pause=390", AdsAnswer::None, false, 42, 390},
                      ReadQuery{"%61ds=f%61il&&", AdsAnswer::Fail, false, 1, 0},
                      ReadQuery{"pause=0&log", AdsAnswer::None, false, 1, 0, true},
                      ReadQuery{"rating=yes", AdsAnswer::None, false, 1, 0, false, true},
                      ReadQuery{"ads=ok&rating=no", AdsAnswer::Ok, false, 1, 0}),
    PrintedName());

// The error is a fragment looked for anywhere in the message, so a row may leave out the end of a
// long one, as the one for seed=-1 does.
struct RefusedQuery {
    std::string query;
    std::string error;
    friend void PrintTo(const RefusedQuery& c, std::ostream* os) { *os << c.query; }
};

class PageQueryRefuses : public ::testing::TestWithParam<RefusedQuery> {};

TEST_P(PageQueryRefuses, NamingWhatIsWrong) {
    const RefusedQuery& want = GetParam();
    const runner::PageQueryResult read = runner::parsePageQuery(want.query);
    EXPECT_NE(read.error.find(want.error), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find("command line"), std::string::npos) << read.error;
    EXPECT_EQ(read.page.options.ads, AdsAnswer::None) << "a refused query leaves the defaults";
    EXPECT_FALSE(read.page.options.ratingPrompt);
    // The row "seed=3&ads=ok&seed=3" has two good values before the repeated name is met. Neither
    // may remain in the result, so a refusal has to drop what was already read.
    EXPECT_FALSE(read.page.options.seedGiven);
    EXPECT_EQ(read.page.pauseAfter, 0);
}

// A lone percent sign stays as it is and then fails as a number. "%00" becomes a zero byte, which
// must be refused and shown as \x00; if the text were cut there, "3%00junk" would pass as 3. A
// name given twice is refused even when both values agree.
INSTANTIATE_TEST_SUITE_P(
    Queries, PageQueryRefuses,
    ::testing::Values(
        RefusedQuery{"data=/etc", "unknown query parameter 'data'"},
        RefusedQuery{"ads=none&script=x", "unknown query parameter 'script'"},
        RefusedQuery{"ads=maybe", "query parameter 'ads' wants ok, fail or none, got 'maybe'"},
        RefusedQuery{"rating=1", "query parameter 'rating' wants yes or no, got '1'"},
        RefusedQuery{"seed=-1", "query parameter 'seed' wants a whole number"},
        RefusedQuery{"pause=12x", "query parameter 'pause' wants a frame count, got '12x'"},
        RefusedQuery{"pause=9999999999", "query parameter 'pause' wants a frame count"},
        RefusedQuery{"pause", "query parameter 'pause' wants a frame count, got ''"},
        RefusedQuery{"seed=%",
                     "query parameter 'seed' wants a whole number 0 to 4294967295, got '%'"},
        RefusedQuery{"seed=3%00junk",
                     "query parameter 'seed' holds a control character ('3\\x00junk')"},
        RefusedQuery{"ads=ok%00", "query parameter 'ads' holds a control character ('ok\\x00')"},
        RefusedQuery{"seed=3&ads=ok&seed=3", "query parameter 'seed' is given twice"},
        RefusedQuery{"log=yes", "query parameter 'log' takes no value, got 'yes'"}),
    PrintedName());

} // namespace
