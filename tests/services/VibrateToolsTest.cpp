/*
 * Checks when vibration requests reach the device, using a recorder installed in place of a real
 * vibrator. Pulses depend on the user's setting, cancels do not, and with no vibrator installed
 * both calls do nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/UserDataManager.h"
#include "platform/haptics/Vibrator.h"
#include "platform/host/headless/HeadlessHost.h"
#include "services/VibrateTools.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

class VibrateToolsTest : public ::testing::Test {
 protected:
  VibrateToolsTest() : host_({.dataDir = tmp_.Str()}) {
    recorder_ = std::make_shared<RecordingVibrator>();
    Vibrator::Install(recorder_);
  }
  // The installed vibrator is shared by the whole process, so a fresh recorder replaces this
  // test's one, or the null one.
  ~VibrateToolsTest() override { Vibrator::Install(std::make_shared<RecordingVibrator>()); }

  test::TempDir tmp_;
  HeadlessHost host_;
  std::shared_ptr<RecordingVibrator> recorder_;
};

TEST_F(VibrateToolsTest, VibratesOnlyWhenTheSettingIsExactlyOne) {
  struct Case {
    int setting;
    std::vector<std::int64_t> pulses;
  };
  // 2 and -1 show that being non-zero is not enough; only 1 lets the pulse of 20 through.
  for (const Case& c : {Case{1, {20}}, Case{0, {}}, Case{2, {}}, Case{-1, {}}}) {
    recorder_->Clear();
    UserDataManager::Instance()->UpdateVibrate(c.setting);
    VibrateTools::Instance()->StartVibrate(20);
    EXPECT_EQ(recorder_->Pulses(), c.pulses) << "Vibrate = " << c.setting;
    VibrateTools::Instance()->Cancel();
    EXPECT_EQ(recorder_->Cancels(), 1) << "a cancel goes through whatever the setting";
  }
}

TEST_F(VibrateToolsTest, WithoutAVibratorNothingHappens) {
  Vibrator::Install(nullptr);
  VibrateTools* tools = VibrateTools::Instance();
  EXPECT_EQ(tools->vibrator, nullptr);
  tools->StartVibrate(20);
  tools->Cancel();
  // The fixture still holds the recorder that was replaced, so it can show that no call went to
  // it.
  EXPECT_TRUE(recorder_->Pulses().empty());
  EXPECT_EQ(recorder_->Cancels(), 0);
  tools->Dispose();
  EXPECT_EQ(tools->vibrator, nullptr);
}

}  // namespace
}  // namespace sl
