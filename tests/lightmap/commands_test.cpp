// The command layer before it is installed and its status answers without a threaded build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "course/lightmap/light_mapper.h"

namespace {

TEST(LightMapperCommandsDeathTest, CommandsEndTheProcessUntilInstalled) {
    // Each death test runs in a fresh process, so nothing is installed there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(lmBuildLightMaps(32, 1, 0), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(lmAddDirectionalLight(0, -1, 0, 1, 1, 1), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(lmGetComplete(), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            lmInstallCallbacks();
            lmAddLightMapObject(12345);
        },
        testing::ExitedWithCode(1), "");
    // Before any threaded build there is no status: no percent, and complete.
    EXPECT_EXIT(
        {
            lmInstallCallbacks();
            char* status = lmGetStatus();
            const bool none = std::string(status) == "Could Not Get Status";
            delete[] status;
            std::exit(none && lmGetPercent() == -1.0f && lmGetComplete() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
    // The four exempt commands run.
    lmClearTextures();
    lmSetCurvedLumelRefinement(-1, 1);
    EXPECT_FALSE(lmIsBuilding());
}

}  // namespace
