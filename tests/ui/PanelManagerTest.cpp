/*
 * Drives the panel manager through opening, hiding, destroying, reopening and disposing panels in
 * a small fixture scene, with test views and logics standing in for real ones. These write their
 * lifecycle calls into a journal owned by the running fixture, and the tests compare it, like the
 * log texts, as an exact sequence. Logic classes are registered once during static initialisation,
 * while the view class, resource root and layers are set up for each test. Fixture members depend
 * on their order of declaration, because the root must be in place before the host loads its
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Common.h"
#include "app/MessageManager.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "support/ClasslessViews.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/EventCallBack.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {
namespace {

constexpr float kFrame = 1.0f / 64.0f;
// Null outside a running fixture, which turns Note into a no-op for late calls.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& what) {
  if (g_journal) g_journal->push_back(what);
}

// A view that writes its lifecycle into the journal. The panel types used
// here have no class in the game.
class TestView : public BasePanel {
 public:
  // Raised through a captured this by an endless tween on DiePanel's "Pulse" object. The view's
  // memory must therefore stay valid for as long as that object lives, even after closing.
  int pulses = 0;
  void OnAwaken() override {
    BasePanel::OnAwaken();
    Say("OnAwaken");
    // TestView does not remove this listener itself; the destroy test broadcasts after closing to
    // see that it is gone.
    AddMessageListener("OnHandleTestMessage", this, &TestView::OnHandleTestMessage);
  }
  void Init() override {
    BasePanel::Init();
    Say("Init");
    // An idle tween calling into the view, as the screens' pulses do.
    if (panelType == PanelType::DiePanel)
      if (auto* pulse = panelContainer->Get<Transform>("Pulse"))
        Tweens::Scale(pulse, 1.1f, 1.0f).Loop(-1, LoopMode::Yoyo).OnUpdate([this] { ++pulses; });
  }
  void RefreshLanguage() override { Say("RefreshLanguage"); }
  void RefreshPanel() override { Say("RefreshPanel"); }
  void OnOpenPanel() override {
    BasePanel::OnOpenPanel();
    Say("OnOpenPanel");
  }
  // Notes after the base: a destroy-type view must survive its own closing.
  void ClosePanel() override {
    BasePanel::ClosePanel();
    Say("ClosePanel");
  }
  void Dispose() override {
    BasePanel::Dispose();
    Say("Dispose");
  }
  void OnHandleTestMessage(int v) { Say("message " + std::to_string(v)); }

 private:
  // A type without an enumerator is written as its number.
  void Say(const std::string& what) { Note(EnumName(panelType) + ":" + what); }
};

// Each group number makes a distinct class, so one template supplies all the logics. The number
// becomes btnType, the group under which EventCallBack routes clicks; clicks are kept per instance
// to show which logic received them.
template <int Group>
class TestLogic : public BaseLogic {
 public:
  std::vector<int> clicks;
  void SetLogicBtnType() override { btnType = static_cast<PanelBtnType>(Group); }
  void OnHandleCallBack(PanelBtnType type) override { clicks.push_back(static_cast<int>(type)); }
  void OnAwaken() override { Note("logic " + std::to_string(Group) + ":OnAwaken"); }
};

// Initialising this constant runs the registrations once, ahead of the tests. "44" is the name a
// panel type of that number has without an enumerator. Type 42 gets no view class and type 43 no
// logic class, which the error test relies on.
const bool kRegistered = [] {
  PanelClassRegistry::RegisterPanel<TestView>("44");
  PanelClassRegistry::RegisterLogic<TestLogic<700>>("TestHideLogic");
  PanelClassRegistry::RegisterLogic<TestLogic<600>>("TestDestroyLogic");
  PanelClassRegistry::RegisterLogic<TestLogic<800>>("TestShopLogic");
  PanelClassRegistry::RegisterLogic<TestLogic<4200>>("TestOrphanLogic");
  PanelClassRegistry::RegisterLogic<TestLogic<4400>>("TestLayerLogic");
  return true;
}();

// The fixture's resource folder: a scene with the four UI layers, a panel
// registry and the templates it names.
struct FixtureResources {
  // The old root is saved in the initialiser, before the body replaces it.
  FixtureResources() : previous(Resources::Root()) { Resources::SetRoot(test::FixturePath("panels")); }
  ~FixtureResources() { Resources::SetRoot(previous); }
  std::filesystem::path previous;
};

// Returns the messages of one level in log order. Comparing the whole list also catches an
// unexpected extra message.
std::vector<std::string> Messages(const LogCapture& log, LogLevel level) {
  std::vector<std::string> out;
  for (const auto& e : log.Entries())
    if (e.level == level) out.push_back(e.message);
  return out;
}

class PanelManagerTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the scene is loaded and its layers can
  // be bound.
  PanelManagerTest() {
    test::ClasslessViews::Use<TestView>();
    Common::OnAwaken();  // binds the UI layers of the fixture scene
    g_journal = &journal;
  }
  // The journal is declared after the host and so is destroyed before it. Clearing the pointer
  // first keeps views that are torn down with the host from writing into a dead vector.
  ~PanelManagerTest() override { g_journal = nullptr; }

  UIPanelManager* manager() { return UIPanelManager::Instance(); }
  // Null both when the type has no logic and when its logic has no view. The cast holds because
  // the fixture installs TestView as the view class.
  TestView* View(PanelType type) {
    BaseLogic* logic = manager()->GetLogic(type);
    return logic ? static_cast<TestView*>(logic->uiPanel.get()) : nullptr;
  }
  // Later siblings draw over earlier ones, so the last child is the top panel of its layer; an
  // empty layer gives null.
  static GameObject* LastChild(GameObject* layer) {
    Transform* t = layer->transform();
    return t->childCount() ? t->GetChild(t->childCount() - 1)->gameObject() : nullptr;
  }

  // Must stay above the host: the root is set before the host loads UIScene, and restored only
  // after the host is gone.
  FixtureResources resources;
  HeadlessHost host{{.frameSeconds = kFrame, .mainScene = "UIScene"}};
  std::vector<std::string> journal;
};

TEST_F(PanelManagerTest, HiddenPanelReopensOnTopOfItsLayerWithoutRebuilding) {
  manager()->OpenPanel(PanelType::NovicePanel);
  GameObject* novice = GameObject::Find("Game/UIRoot/FirstLayer/TestHide");
  ASSERT_NE(novice, nullptr);
  // On a first open the logic awakens before its view, and OnOpenPanel comes last, after both
  // refreshes.
  EXPECT_EQ(journal, (std::vector<std::string>{"logic 700:OnAwaken", "NovicePanel:OnAwaken", "NovicePanel:Init",
                                               "NovicePanel:RefreshLanguage", "NovicePanel:RefreshPanel",
                                               "NovicePanel:OnOpenPanel"}));
  BaseLogic* logic = manager()->GetLogic(PanelType::NovicePanel);

  // A second panel on the same layer covers the first, so the reopening below has something to
  // climb over.
  manager()->OpenPanel(PanelType::SignPanel);
  EXPECT_EQ(LastChild(Common::FirstLayerObj())->name(), "TestPlain");

  manager()->ClosePanel(PanelType::NovicePanel);
  EXPECT_FALSE(novice->activeSelf());
  EXPECT_EQ(novice->transform()->localPosition(), Common::HidePos);
  // 30 frames are about 0.47 s, well past the 0.2 s after which a destroyed panel's object goes,
  // so a removal wrongly scheduled for a hidden panel would show.
  host.RunFrames(30);

  journal.clear();
  manager()->OpenPanel(PanelType::NovicePanel);
  EXPECT_EQ(GameObject::Find("Game/UIRoot/FirstLayer/TestHide"), novice);
  EXPECT_EQ(manager()->GetLogic(PanelType::NovicePanel), logic);
  EXPECT_TRUE(novice->activeSelf());
  EXPECT_EQ(novice->transform()->localPosition(), Vector3::Zero());
  EXPECT_EQ(LastChild(Common::FirstLayerObj()), novice);
  // OnAwaken and Init are absent, since view and logic were kept; only the refreshes and the open
  // call run again.
  EXPECT_EQ(journal, (std::vector<std::string>{"NovicePanel:RefreshLanguage", "NovicePanel:RefreshPanel",
                                               "NovicePanel:OnOpenPanel"}));
  EXPECT_EQ(Common::FirstLayerObj()->transform()->childCount(), 2);

  journal.clear();
  manager()->RefreshLanguage();
  // NovicePanel is now the last child of the layer yet still comes first here, so this order is
  // not the layer's.
  EXPECT_EQ(journal, (std::vector<std::string>{"NovicePanel:RefreshLanguage", "SignPanel:RefreshLanguage"}));
}

TEST_F(PanelManagerTest, DestroyPanelLeavesTheRouterAndItsObjectGoesTwoTenthsOfASecondLater) {
  LogCapture log;
  manager()->OpenPanel(PanelType::DiePanel);
  // The later record of the type replaced the earlier one.
  EXPECT_TRUE(Messages(log, LogLevel::Error).empty());
  GameObject* obj = GameObject::Find("Game/UIRoot/SecondLayer/TestDestroy");
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(EventCallBack::Instance()->IsRegistered(PanelBtnType::DiePanel));
  // The handle turns false once the object is destroyed, where the raw pointer would dangle. The
  // id is kept as well, because a new object may reuse the old address.
  Handle<GameObject> first(obj);
  int firstId = obj->GetInstanceID();
  host.RunFrames(2);

  // The view closes itself, as the screens do.
  journal.clear();
  View(PanelType::DiePanel)->ClosePanel();
  // Dispose runs inside the base ClosePanel, and TestView notes each call after its base returns,
  // so the inner call appears first.
  EXPECT_EQ(journal, (std::vector<std::string>{"DiePanel:Dispose", "DiePanel:ClosePanel"}));
  // Logic and button group go at once; only the inactive object waits for the delay.
  EXPECT_EQ(manager()->GetLogic(PanelType::DiePanel), nullptr);
  EXPECT_FALSE(EventCallBack::Instance()->IsRegistered(PanelBtnType::DiePanel));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->activeSelf());

  // The view outlives its closing while its object lingers: the idle tween
  // on that object still calls into it (the sanitizer build checks this).
  // 0.2 s of game time: twelve frames of 1/64 s are not enough, the thirteenth is.
  host.RunFrames(12);
  EXPECT_TRUE(first);
  host.RunFrames(1);
  EXPECT_FALSE(first);
  host.RunFrames(2);

  // Its listener went with it; a new open builds anew.
  journal.clear();
  MessageManager::BroadMessage("OnHandleTestMessage", 5);
  EXPECT_TRUE(journal.empty());
  manager()->OpenPanel(PanelType::DiePanel);
  GameObject* second = GameObject::Find("Game/UIRoot/SecondLayer/TestDestroy");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  // Starting with the logic's OnAwaken shows that the logic was rebuilt too, not just the view.
  EXPECT_EQ(journal.front(), "logic 600:OnAwaken");
  journal.clear();
  MessageManager::BroadMessage("OnHandleTestMessage", 6);
  EXPECT_EQ(journal, std::vector<std::string>{"DiePanel:message 6"});
}

// A late answer (an advert's reward, a web reply) reaches a view while it
// stands, hidden too, but neither a destroyed view whose object still
// lingers nor one whose object is gone.
TEST_F(PanelManagerTest, LateCallbacksReachOnlyAViewThatStillStands) {
  std::vector<std::string> heard;
  // The callback is bound to the view standing at the time of the call, not to the panel type, so
  // it has to be requested before the panel is closed.
  auto ask = [&](PanelType type) {
    return View(type)->WhileBuilt([&heard, type](int v) { heard.push_back(EnumName(type) + " " + std::to_string(v)); });
  };
  manager()->OpenPanel(PanelType::NovicePanel);
  manager()->OpenPanel(PanelType::DiePanel);
  auto hidden = ask(PanelType::NovicePanel);
  auto closed = ask(PanelType::DiePanel);
  manager()->ClosePanel(PanelType::NovicePanel);
  manager()->ClosePanel(PanelType::DiePanel);
  hidden(1);
  closed(1);  // disposed: its object lingers for 0.2 s
  EXPECT_EQ(heard, std::vector<std::string>{"NovicePanel 1"});

  // Rebuilt, the new view answers only its own requests.
  manager()->OpenPanel(PanelType::DiePanel);
  // No frame has run since the close, so the new DiePanel stands while the old one's object still
  // lingers. The 0.25 s below outlasts the 0.2 s delay and removes the old object.
  auto rebuilt = ask(PanelType::DiePanel);
  host.RunGameSeconds(0.25f);
  // Stays silent although a view of the same type is standing again.
  closed(2);
  rebuilt(2);
  // Destroys the object behind the manager's back: the panel was never closed for good, yet its
  // callback must fall silent.
  Scene::DestroyImmediate(View(PanelType::NovicePanel)->panelObj.Get());
  hidden(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"NovicePanel 1", "DiePanel 2"}));
}

// Each case lists every message expected at its level, in order. The cases share one manager, so
// each uses a panel type of its own and leaves its state for the checks after the loop.
TEST_F(PanelManagerTest, ErrorTextsOfEveryFailedOpenAndClose) {
  struct Case {
    std::function<void(UIPanelManager*)> call;
    LogLevel level;
    std::vector<std::string> texts;
  };
  const auto P = [](int v) { return static_cast<PanelType>(v); };
  const std::vector<Case> cases = {
      {[](UIPanelManager* m) { m->OpenPanel(PanelType::GamePanel); },
       LogLevel::Error,
       {"the config is not in dicGamePanel", "the panel type is not existGamePanel"}},
      {[&](UIPanelManager* m) { m->OpenPanel(P(43)); },
       LogLevel::Error,
       {"the logicType is null or is not the subClass of baselogic"}},
      {[&](UIPanelManager* m) { m->OpenPanel(P(42)); },
       LogLevel::Error,
       {"the panelType is null or the panelType is subClass of BasePanel42"}},
      {[&](UIPanelManager* m) { m->OpenPanel(P(44)); }, LogLevel::Error, {"the panel is null44"}},
      {[](UIPanelManager* m) { m->OpenPanel(PanelType::ShopPanel); },
       LogLevel::Error,
       {"the path obj is null, check the pathPanel/TestMissing",
        Resources::FileOf("Panel/TestMissing") + ": the template is missing", "the panel is nullShopPanel"}},
      {[](UIPanelManager* m) { m->ClosePanel(PanelType::CelebratePanel); },
       LogLevel::Info,
       {"the Panel type is not in dicCelebratePanel"}},
      {[](UIPanelManager* m) { m->DestroyPanel(PanelType::RatePanel); },
       LogLevel::Info,
       {"the Panel type is not in dicRatePanel"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    LogCapture log;
    cases[i].call(manager());
    EXPECT_EQ(Messages(log, cases[i].level), cases[i].texts) << "case " << i;
    // These calls are harmless misses, so they must not leave an error beside the info line.
    if (cases[i].level == LogLevel::Info) {
      EXPECT_TRUE(Messages(log, LogLevel::Error).empty()) << "case " << i;
    }
  }
  for (GameObject* layer : {Common::FirstLayerObj(), Common::SecondLayerObj()})
    EXPECT_EQ(layer->transform()->childCount(), 0);
  // These two fail before a logic is made, one for want of a registry record and the other for
  // want of a logic class.
  EXPECT_EQ(manager()->GetLogic(PanelType::GamePanel), nullptr);
  EXPECT_EQ(manager()->GetLogic(P(43)), nullptr);

  // A logic without a view stays built, keeps its group, and answers
  // later opens and closes with nothing.
  for (PanelType t : {P(42), P(44), PanelType::ShopPanel}) {
    ASSERT_NE(manager()->GetLogic(t), nullptr) << EnumName(t);
    EXPECT_EQ(manager()->GetLogic(t)->uiPanel, nullptr);
  }
  EXPECT_TRUE(EventCallBack::Instance()->IsRegistered(static_cast<PanelBtnType>(4200)));
  LogCapture quiet;
  journal.clear();
  // The logic left by the failed open makes the manager treat the panel as built, so a missing
  // template or class is not tried, or reported, a second time.
  for (PanelType t : {P(42), P(44), PanelType::ShopPanel}) {
    manager()->OpenPanel(t);
    manager()->ClosePanel(t);
  }
  EXPECT_TRUE(quiet.Entries().empty());
  EXPECT_TRUE(journal.empty());
}

TEST_F(PanelManagerTest, SecondLogicOfOneGroupIsNotRouted) {
  manager()->OpenPanel(PanelType::NovicePanel);
  LogCapture log;
  manager()->OpenPanel(PanelType::SignPanel);  // the registry names the same logic class
  // The error names the group, not the panel being opened: group 700 carries the name ShopPanel
  // among the button types.
  EXPECT_EQ(Messages(log, LogLevel::Error), std::vector<std::string>{"the panel type is already existShopPanel"});

  // 703 belongs to group 700, so the click goes to the logic that registered the group first, even
  // though SignPanel's view sent it.
  View(PanelType::SignPanel)->SendBtnClickMessage(static_cast<PanelBtnType>(703));
  auto* novice = static_cast<TestLogic<700>*>(manager()->GetLogic(PanelType::NovicePanel));
  auto* sign = static_cast<TestLogic<700>*>(manager()->GetLogic(PanelType::SignPanel));
  EXPECT_EQ(novice->clicks, std::vector<int>{703});
  EXPECT_TRUE(sign->clicks.empty());
}

TEST_F(PanelManagerTest, ContainerFindsWidgetsByNameAndType) {
  LogCapture log;
  manager()->OpenPanel(PanelType::NovicePanel);
  // The template lists "Title" twice; the duplicate is reported while the panel is built, and the
  // open still succeeds.
  EXPECT_EQ(Messages(log, LogLevel::Error), std::vector<std::string>{"the itemName is already Exist->Title"});
  PanelContainer* c = View(PanelType::NovicePanel)->panelContainer.Get();
  ASSERT_NE(c, nullptr);
  GameObject* root = View(PanelType::NovicePanel)->panelObj.Get();
  // Found through the scene tree, so the container's answers are compared with an independent
  // source.
  GameObject* title = root->transform()->Find("Title")->gameObject();
  GameObject* body = root->transform()->Find("Body")->gameObject();

  log.Clear();
  EXPECT_EQ(c->Get<GameObject>("Title"), title);  // the first entry of a name wins
  EXPECT_EQ(c->Get<RectTransform>("TitleRect"), title->rectTransform());
  // An entry can be asked for as a base of its type: the RectTransform stored under "TitleRect"
  // also answers as a Transform.
  EXPECT_EQ(c->Get<Transform>("TitleRect"), title->transform());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(c->Get<GameObject>("Missing"), nullptr);
  // There is no conversion from an object to its component; the name exists, so the error is about
  // the type.
  EXPECT_EQ(c->Get<RectTransform>("Body"), nullptr);
  Scene::DestroyImmediate(body);
  // An entry whose object was destroyed is reported just like a name that was never there.
  EXPECT_EQ(c->Get<GameObject>("Body"), nullptr);
  EXPECT_EQ(Messages(log, LogLevel::Error),
            (std::vector<std::string>{"the obj is not in dic ->Missing",
                                      "the objName :Body is not the type-> :sl::RectTransform",
                                      "the obj is not in dic ->Body"}));
}

TEST_F(PanelManagerTest, DisposeDestroysEveryBuiltPanel) {
  manager()->OpenPanel(PanelType::NovicePanel);
  manager()->OpenPanel(PanelType::DiePanel);
  // Handles are taken before Dispose, because afterwards the manager no longer leads to the views.
  Handle<GameObject> a(View(PanelType::NovicePanel)->panelObj);
  Handle<GameObject> b(View(PanelType::DiePanel)->panelObj);
  manager()->Dispose();
  EXPECT_EQ(manager()->GetLogic(PanelType::NovicePanel), nullptr);
  EXPECT_FALSE(EventCallBack::Instance()->IsRegistered(PanelBtnType::ShopPanel));
  // Dispose destroys the hide-type panel as well, and both objects go only after the 0.2 s delay.
  host.RunGameSeconds(0.25f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // The registry is read again on the next open.
  manager()->OpenPanel(PanelType::NovicePanel);
  EXPECT_NE(manager()->GetLogic(PanelType::NovicePanel), nullptr);
}

TEST_F(PanelManagerTest, StartPanelOpensOnlyOnceItsTemplateExists) {
  LogCapture log;
  manager()->OpenPanelIfAuthored(PanelType::LoadingPanel);
  EXPECT_EQ(Messages(log, LogLevel::Info),
            std::vector<std::string>{
                "the LoadingPanel is not opened: its template \"Panel/LoadingPanel\" does not exist yet"});
  // The record is looked for as well as the template: LoadingPanel has a record but no template,
  // GamePanel has no record. Either gap is logged without an error, unlike the same gap met by
  // OpenPanel.
  manager()->OpenPanelIfAuthored(PanelType::GamePanel);
  EXPECT_TRUE(log.Contains("the GamePanel is not opened: the panel registry has no record for it yet"));
  EXPECT_TRUE(Messages(log, LogLevel::Error).empty());
  manager()->OpenPanelIfAuthored(PanelType::NovicePanel);
  EXPECT_NE(View(PanelType::NovicePanel), nullptr);
}

}  // namespace
}  // namespace sl
