// Tests that need what the build or tools/install-deps.sh provides (the data folder, the built
// game, an installed font or tool) skip on a machine without it; where the suite requires its
// data (CORVANEL_TESTS_REQUIRE_DATA=1, as tools/test.sh sets), they fail instead, so that a run
// cannot pass by skipping them. What a machine may lawfully lack (a display where no private X
// server starts, pseudo-terminals) stays a plain GTEST_SKIP.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

inline bool dataRequired() {
    const char* value = std::getenv("CORVANEL_TESTS_REQUIRE_DATA");
    return value != nullptr && std::string(value) == "1";
}

inline const char* missingDataHeading() {
    return dataRequired() ? "Missing what CORVANEL_TESTS_REQUIRE_DATA=1 requires" : "Skipped";
}

inline ::testing::TestPartResult::Type missingDataOutcome() {
    return dataRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

// For a harness that goes on without the data: a failure where the data is required.
inline void reportMissingData(const std::string& what) {
    if (dataRequired()) ADD_FAILURE() << "Missing what CORVANEL_TESTS_REQUIRE_DATA=1 requires: " << what;
}

}  // namespace testsupport

// As GTEST_SKIP() << "why", for a test that cannot run without its data.
#define CORVANEL_SKIP_WITHOUT_DATA() \
    return GTEST_MESSAGE_(::testsupport::missingDataHeading(), ::testsupport::missingDataOutcome())
