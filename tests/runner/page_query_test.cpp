// A web page's query read as the game's options: the runner's own values, percent-encoding,
// and a refusal naming the key or value for anything else.
#include "runner/PageQuery.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using runner::AdsAnswer;

struct ReadQuery {
    std::string query;
    AdsAnswer ads;
    bool hostAd;
    uint32_t seed;
    long pauseAfter;
    friend void PrintTo(const ReadQuery& c, std::ostream* os) {
        *os << (c.query.empty() ? "no query" : c.query);
    }
};

class PageQueryReads : public ::testing::TestWithParam<ReadQuery> {};

TEST_P(PageQueryReads, AsTheRunnerOptionsOfTheSameNames) {
    const ReadQuery& want = GetParam();
    const runner::PageQueryResult read = runner::parsePageQuery(want.query);
    ASSERT_EQ(read.error, "") << want.query;
    EXPECT_EQ(read.page.options.ads, want.ads);
    EXPECT_EQ(read.page.options.hostAd, want.hostAd);
    EXPECT_EQ(read.page.options.seed, want.seed);
    EXPECT_EQ(read.page.pauseAfter, want.pauseAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PageQueryReads,
    ::testing::Values(ReadQuery{"", AdsAnswer::Ok, true, 1, 0},
                      ReadQuery{"ads=none&host-ad=no", AdsAnswer::None, false, 1, 0},
                      ReadQuery{"seed=42&pause=390", AdsAnswer::Ok, true, 42, 390},
                      ReadQuery{"%61ds=f%61il&&", AdsAnswer::Fail, true, 1, 0},
                      ReadQuery{"pause=0", AdsAnswer::Ok, true, 1, 0}),
    PrintedName());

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
    EXPECT_EQ(read.page.options.ads, AdsAnswer::Ok) << "a refused query leaves the defaults";
    EXPECT_EQ(read.page.pauseAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PageQueryRefuses,
    ::testing::Values(RefusedQuery{"data=/etc", "unknown query key 'data'"},
                      RefusedQuery{"ads=none&script=x", "unknown query key 'script'"},
                      RefusedQuery{"ads=maybe", "--ads wants ok, fail or none, got 'maybe'"},
                      RefusedQuery{"seed=-1", "--seed wants a whole number"},
                      RefusedQuery{"pause=12x", "pause wants a frame count, got '12x'"},
                      RefusedQuery{"pause=9999999999", "pause wants a frame count"},
                      RefusedQuery{"pause", "pause wants a frame count, got ''"},
                      RefusedQuery{"seed=%", "--seed wants a whole number 0 to 4294967295, got '%'"}),
    PrintedName());

} // namespace
