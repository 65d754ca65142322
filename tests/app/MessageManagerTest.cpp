/*
 * Checks the message table that maps a name to a list of object-and-method listeners. The tests
 * add listeners, broadcast, and then compare what each listener recorded with what the log
 * captured. Refused adds, broadcasts and removals report through the log rather than by throwing,
 * so the exact log texts are part of the expected behaviour. An exception raised by a listener is
 * different: it passes through to the sender.
 */
#include <gtest/gtest.h>

#include "app/MessageManager.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl {
namespace {

// Offers one handler per signature and writes down each call with its arguments, so a test can
// tell which handler ran, in what order and with which values.
struct Listener {
  std::vector<std::string> heard;
  void OnHandleGoldMessage() { heard.push_back("gold"); }
  void OnInt(int v) { heard.push_back("int " + std::to_string(v)); }
  void OnFloat(float v) { heard.push_back("float " + std::to_string(v)); }
  void OnTip(const std::string& text) { heard.push_back("tip " + text); }
  void OnTwo(int a, int b) { heard.push_back(std::to_string(a) + "," + std::to_string(b)); }
  void OnThree(int, int, int) { heard.push_back("three"); }
};

class MessageManagerTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
  LogCapture log;
  Listener a, b;
};

TEST_F(MessageManagerTest, BroadcastReachesListenersInOrder) {
  MessageManager::AddListener("OnHandleTipMessage", &a, &Listener::OnTip);
  MessageManager::AddListener("OnHandleTipMessage", &b, &Listener::OnTip);
  // The type is spelled out because a bare literal would not be deduced as std::string, and
  // argument types have to match those of the listener.
  MessageManager::BroadMessage<std::string>("OnHandleTipMessage", "广告还在准备中!");
  EXPECT_EQ(a.heard, std::vector<std::string>{"tip 广告还在准备中!"});
  EXPECT_EQ(b.heard, std::vector<std::string>{"tip 广告还在准备中!"});
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MessageManagerTest, BroadcastToUnknownNameLogs) {
  MessageManager::BroadMessage("OnHandleGoldMessage");
  EXPECT_EQ(log.CountExact("the message name is not existOnHandleGoldMessage"), 1);
}

TEST_F(MessageManagerTest, MismatchedListenerIsRefusedAndOthersKeepWorking) {
  // The first listener settles the argument type of a name. "Count" becomes an int message here,
  // so the float listener is logged and left out while the first one stays registered.
  MessageManager::AddListener("Count", &a, &Listener::OnInt);
  MessageManager::AddListener("Count", &b, &Listener::OnFloat);
  EXPECT_EQ(log.CountExact("the messageName is existCount"), 1);
  MessageManager::BroadMessage("Count", 3);
  EXPECT_EQ(a.heard, std::vector<std::string>{"int 3"});
  EXPECT_TRUE(b.heard.empty());
}

TEST_F(MessageManagerTest, BroadcastWithWrongArgumentsCallsNobody) {
  MessageManager::AddListener("OnHandleMateNum", &a, &Listener::OnInt);
  MessageManager::BroadMessage("OnHandleMateNum");
  // Arguments are not converted: 2.0f does not reach an int listener, just as the empty call
  // before it does not. Each attempt logs once, hence the count of 2.
  MessageManager::BroadMessage("OnHandleMateNum", 2.0f);
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(log.CountExact("the call Back is null, the callBack type is not sameOnHandleMateNum"), 2);
}

TEST_F(MessageManagerTest, RemovingLastListenerRemovesTheName) {
  MessageManager::AddListener("OnHandleGoldMessage", &a, &Listener::OnHandleGoldMessage);
  // The same pair may be registered twice, and one removal takes away one entry. The first
  // broadcast therefore still calls it once; the second removal empties the list and drops the
  // name, so the next broadcast logs an unknown name.
  MessageManager::AddListener("OnHandleGoldMessage", &a, &Listener::OnHandleGoldMessage);
  MessageManager::RemoveListener("OnHandleGoldMessage", &a, &Listener::OnHandleGoldMessage);
  MessageManager::BroadMessage("OnHandleGoldMessage");
  EXPECT_EQ(a.heard.size(), 1u);
  MessageManager::RemoveListener("OnHandleGoldMessage", &a, &Listener::OnHandleGoldMessage);
  MessageManager::BroadMessage("OnHandleGoldMessage");
  EXPECT_EQ(log.CountExact("the message name is not existOnHandleGoldMessage"), 1);
}

TEST_F(MessageManagerTest, RemoveOfUnknownNameLogsByArity) {
  MessageManager::RemoveListener("N0", &a, &Listener::OnHandleGoldMessage);
  MessageManager::RemoveListener("N1", &a, &Listener::OnInt);
  MessageManager::RemoveListener("N2", &a, &Listener::OnTwo);
  MessageManager::RemoveListener("N3", &a, &Listener::OnThree);
  std::vector<std::string> texts;
  for (const auto& e : log.Entries()) texts.push_back(e.message);
  // Four removals give three texts: the three-argument form stays silent, and the two-argument
  // text has a space before the name. Comparing the whole list pins down both, along with the
  // order.
  EXPECT_EQ(texts, (std::vector<std::string>{"the message name is not existN0", "the message name is not existN1",
                                             "the message name is not exist N2"}));
}

TEST_F(MessageManagerTest, ListenerAddedDuringBroadcastHearsTheNextOne) {
  struct Adder {
    Listener* late;
    bool added = false;
    void On() {
      // The flag keeps the second broadcast from registering the late listener again.
      if (!added) MessageManager::AddListener("M", late, &Listener::OnHandleGoldMessage);
      added = true;
    }
  } adder{&b};
  MessageManager::AddListener("M", &adder, &Adder::On);
  MessageManager::BroadMessage("M");
  // A broadcast works through the listeners present when it began, so one added halfway has to
  // wait for the next.
  EXPECT_TRUE(b.heard.empty());
  MessageManager::BroadMessage("M");
  EXPECT_EQ(b.heard.size(), 1u);
}

TEST_F(MessageManagerTest, FailingListenerStopsTheBroadcastAndReachesTheSender) {
  struct Thrower {
    void On() { throw std::runtime_error("listener failed"); }
  } t;
  MessageManager::AddListener("M", &t, &Thrower::On);
  MessageManager::AddListener("M", &a, &Listener::OnHandleGoldMessage);
  // Nothing catches the exception on the way, so the listener registered after the thrower is not
  // called.
  EXPECT_THROW(MessageManager::BroadMessage("M"), std::runtime_error);
  EXPECT_TRUE(a.heard.empty());
}

}  // namespace
}  // namespace sl
