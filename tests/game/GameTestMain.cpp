#include <gtest/gtest.h>

#include "app/Singleton.h"
#include "profile/Config.h"

namespace {
// Each test starts from the controllers and switches of a fresh run, as it does in a process of
// its own.
class FreshRun : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Singletons::DropAll();
        Config::__SOUND__ = 1;
        Config::__MUSIC__ = 1;
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return RUN_ALL_TESTS();
}
