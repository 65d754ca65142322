/*
 * Starts a match and checks that its panel lists four items, then closes without input within 4.2
 * seconds.
 */
#include <set>

#include "PvpScreens.h"
#include "platform/ui/Text.h"

namespace sl::test {
namespace {

class PvpMatch : public PvpScreens {};

TEST_F(PvpMatch, Smoke) {
  Boot();
  StartMatch(3);
  PVPPanel* view = Matching();
  // Fatal on null, because the next check dereferences view.
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Items().size(), 4u);
  RunSeconds(4.2f);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPPanel));
}

}  // namespace
}  // namespace sl::test
