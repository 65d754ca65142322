// The network check dialog: tells the player the network is gone and checks
// again on request by fetching a well-known page. A success closes it and
// tells the home screen; a failure lets the player try again.
#pragma once

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BasePanel.h"

namespace sl {

class NetworkPanel : public BasePanel {
 public:
  Handle<Text> tipText;
  Handle<Button> againBtn;
  // The two texts, as string-table keys ("网络已断开，请连接网络重新检测" and
  // "网络检测中。。。。" in Chinese).
  const std::string netTip = "network.disconnected";
  const std::string tip2 = "network.checking";
  // The page fetched (the build's reachability setting).
  std::string reachabilityUrl;

  NetworkPanel();
  void OnAwaken() override;
  void OnOpenPanel() override;

  void OnHandleAgainBtn();

 private:
  void SetTip(const std::string& key);
};

}  // namespace sl
