// The suite's setting for tests that need their data: a skip without it, a failure where the
// suite requires it, and a harness's report that fails only where the data is required.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/required_data.h"

namespace {

// Stands in a void function of its own because a skip or fatal failure in Google Test returns from
// the enclosing function. It ends this one and not the test that examines the outcome.
void needsTheDataFolder() { CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built"; }

// What the statement reported, with the setting at value (nullptr: unset).
template <class Statement>
std::vector<::testing::TestPartResult> reportsWith(const char* value, Statement statement) {
    const char* old = std::getenv("CORVANEL_TESTS_REQUIRE_DATA");
    // Copied at once, because the pointer from getenv may no longer hold the old value after the
    // setenv below.
    const std::string saved = old != nullptr ? old : "";
    if (value != nullptr) setenv("CORVANEL_TESTS_REQUIRE_DATA", value, 1);
    else unsetenv("CORVANEL_TESTS_REQUIRE_DATA");
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // While the reporter is in scope, results go into the array, so a failure provoked here
        // does not fail the running test.
        statement();
    }
    // Restored before the results are examined. old now serves just to tell unset from empty,
    // which are put back as they were.
    if (old != nullptr) setenv("CORVANEL_TESTS_REQUIRE_DATA", saved.c_str(), 1);
    else unsetenv("CORVANEL_TESTS_REQUIRE_DATA");
    // The array type cannot be copied, so its results are moved over one by one into a vector that
    // can be returned.
    std::vector<::testing::TestPartResult> out;
    for (int i = 0; i < results.size(); ++i) out.push_back(results.GetTestPartResult(i));
    return out;
}

TEST(RequiredData, MissingDataSkipsUnlessTheSuiteRequiresIt) {
    using Type = ::testing::TestPartResult::Type;
    struct Case {
        const char* value;
        Type outcome;
    };
    // "0" and the empty string count as not required, just like an unset variable.
    const Case cases[] = {{nullptr, Type::kSkip},
                          {"0", Type::kSkip},
                          {"", Type::kSkip},
                          {"1", Type::kFatalFailure}};
    for (const Case& c : cases) {
        const auto results = reportsWith(c.value, needsTheDataFolder);
        ASSERT_EQ(results.size(), 1u) << (c.value != nullptr ? c.value : "unset");
        EXPECT_EQ(results[0].type(), c.outcome) << (c.value != nullptr ? c.value : "unset");
        EXPECT_NE(std::string(results[0].message()).find("the data folder is not built"), std::string::npos);
    }
}

TEST(RequiredData, AHarnessReportFailsOnlyWhereTheDataIsRequired) {
    auto report = [] { testsupport::reportMissingData("the data folder is not built"); };
    // Without the requirement the report leaves no result at all, not even a skip.
    EXPECT_TRUE(reportsWith(nullptr, report).empty());
    const auto required = reportsWith("1", report);
    ASSERT_EQ(required.size(), 1u);
    // Non-fatal, so a harness that reports missing data carries on after the call.
    EXPECT_EQ(required[0].type(), ::testing::TestPartResult::kNonFatalFailure);
}

}  // namespace
