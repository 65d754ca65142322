// The settings dialog as a player uses it: the three toggles change the
// profile, the icons and (for music) the background music at once; the close
// button and the dimmed backdrop both close it and take the banner away.
#include <functional>

#include "app/Common.h"
#include "data/UserDataManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "screens/dialogs/SettingPanel.h"
#include "services/AudioManager.h"
#include "support/DialogFixture.h"

namespace sl::test {
namespace {

// Taps the settings dialog's buttons and compares four things after a change: the icon, the stored
// profile value, the recorded audio and the banner. Stored values are read after the loaded
// profile is dropped, or after a new boot, wherever persistence is the point. The table-driven
// cases boot again for every row, which keeps click counts and dialog state from running over into
// the next one. Views are fetched anew through the panel type, not kept across boots.
class SettingPanelTest : public DialogTest {
 protected:
  SettingPanel* view() { return ViewOf<SettingPanel>(PanelType::SettingPanel); }
  static UserDataManager* data() { return UserDataManager::Instance(); }
  // What the save file holds, not what is in memory.
  static UserDataManager* reloaded() {
    // Disposing first forces the returned instance to load again, so a value that was changed only
    // in memory would show up as the old one.
    data()->Dispose();
    return data();
  }
};

TEST_F(SettingPanelTest, ColourBlindPaletteSwitchesAtOnceAndSurvivesARestart) {
  EXPECT_EQ(CurrentTeamPalette(), TeamPalette::Standard) << "off by default";
  // Read before the toggle, while the standard palette is in force; afterwards the same call gives
  // the other palette's colour.
  const Color standardGreen = TeamColor(1);
  Open(PanelType::SettingPanel);
  EXPECT_EQ(SpriteOf(view()->colourBlindBtn.Get()), "Palette_001b");
  TapOrFail("ColourBlindBtn");
  EXPECT_EQ(CurrentTeamPalette(), TeamPalette::ColourBlind);
  EXPECT_NE(TeamColor(1).g, standardGreen.g) << "owner colours change at once";
  EXPECT_EQ(SpriteOf(view()->colourBlindBtn.Get()), "Palette_001a");
  EXPECT_EQ(Played("UI_Click"), 1);

  Boot();  // the next start of the game on this device
  EXPECT_EQ(CurrentTeamPalette(), TeamPalette::ColourBlind);
  Open(PanelType::SettingPanel);
  EXPECT_EQ(SpriteOf(view()->colourBlindBtn.Get()), "Palette_001a");
  TapOrFail("ColourBlindBtn");
  EXPECT_EQ(CurrentTeamPalette(), TeamPalette::Standard);
  // A second restart checks the way back too: returning to the standard palette must be saved just
  // as turning it off was.
  Boot();
  EXPECT_EQ(CurrentTeamPalette(), TeamPalette::Standard);
}

TEST_F(SettingPanelTest, MusicOffStopsTheMusicAtOnceAndOnPlaysItLoopedAtPitchOne) {
  AudioSource* bgm = Common::BGAudioSource();
  ASSERT_TRUE(bgm && bgm->isPlaying()) << "the music starts with the game";
  Open(PanelType::SettingPanel);
  EXPECT_EQ(SpriteOf(view()->musicBtn.Get()), "Music_001a");

  auto* rec = RecordingAudioBackend::Active();
  TapOrFail("MusicBtn");
  EXPECT_FALSE(bgm->isPlaying());
  // Exactly one stop is expected, so stopping the source twice would fail even though the music is
  // silent either way.
  EXPECT_EQ(rec->StopCount(), 1);
  EXPECT_EQ(Played("UI_Click"), 1);
  EXPECT_EQ(reloaded()->Music(), 0);
  EXPECT_EQ(SpriteOf(view()->musicBtn.Get()), "Music_001b");

  bgm->SetPitch(0.5f);  // whatever the source was left at, music comes back at pitch 1
  bgm->loop = false;
  // Clears the earlier click and stop, so the history read below holds only what the second tap
  // causes.
  rec->Clear();
  TapOrFail("MusicBtn");
  ASSERT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(bgm->loop);
  EXPECT_FLOAT_EQ(bgm->pitch(), 1.0f);
  int musicPlays = 0;
  // One-shot plays are effects such as the click. What remains must be a single looped play on the
  // background source, which also catches music that is started twice.
  for (const auto& p : rec->History())
    if (!p.oneShot) {
      ++musicPlays;
      EXPECT_EQ(p.source, bgm);
      EXPECT_TRUE(p.loop);
      EXPECT_FLOAT_EQ(p.pitch, 1.0f);
    }
  EXPECT_EQ(musicPlays, 1);
  EXPECT_EQ(reloaded()->Music(), 1);
  EXPECT_EQ(SpriteOf(view()->musicBtn.Get()), "Music_001a");
}

// The click is judged by the sound setting at the moment of the tap, before the toggle takes
// effect. Turning off (1 to 0) is therefore heard, and turning on (0 to 1) is silent.
TEST_F(SettingPanelTest, TheSoundClickIsHeardOnlyWhenTurningTheSoundOff) {
  Open(PanelType::SettingPanel);
  TapOrFail("SoundBtn");
  EXPECT_EQ(Played("UI_Click"), 1) << "played while the sound was still on";
  EXPECT_EQ(reloaded()->Sound(), 0);
  EXPECT_EQ(SpriteOf(view()->soundBtn.Get()), "Sound_001b");

  // Without this the click from turning the sound off would still be counted, and the expected 0
  // below could not hold.
  RecordingAudioBackend::Active()->Clear();
  TapOrFail("SoundBtn");
  EXPECT_EQ(Played("UI_Click"), 0) << "played before the sound came back on";
  EXPECT_EQ(reloaded()->Sound(), 1);
  EXPECT_EQ(SpriteOf(view()->soundBtn.Get()), "Sound_001a");
  TapOrFail("VibrateBtn");
  EXPECT_EQ(Played("UI_Click"), 1) << "and every other button is heard again";
}

TEST_F(SettingPanelTest, EachToggleFlipsItsStoredValueAndItsIconFollows) {
  // One row per toggle: the button to tap, how to read and write its profile value directly, and
  // the sprite names for on and off. Writing directly lets the test set values that no tap would
  // produce.
  struct Case {
    const char* button;
    std::function<int()> read;
    std::function<void(int)> store;
    const char* on;
    const char* off;
  };
  const Case cases[] = {
      {"MusicBtn", [] { return data()->Music(); }, [](int v) { data()->UpdateMusic(v); }, "Music_001a", "Music_001b"},
      {"SoundBtn", [] { return data()->Sound(); }, [](int v) { data()->UpdateSound(v); }, "Sound_001a", "Sound_001b"},
      {"VibrateBtn", [] { return data()->Vibrate(); }, [](int v) { data()->UpdateVibrate(v); }, "Vibrate_001a",
       "Vibrate_001b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Boot();
    // Looks the view up on every call, because the boot at the top of each pass and the later
    // reopening would leave a kept pointer in doubt. The std::string makes the comparison one of
    // text; two const char pointers would compare addresses.
    auto icon = [&] {
      SettingPanel* v = view();
      Button* b = c.button == std::string("MusicBtn")   ? v->musicBtn.Get()
                  : c.button == std::string("SoundBtn") ? v->soundBtn.Get()
                                                        : v->vibrateBtn.Get();
      return SpriteOf(b);
    };
    // A stray stored value is not "on": the icon says off and a tap turns it on.
    c.store(2);
    Open(PanelType::SettingPanel);
    EXPECT_EQ(icon(), c.off);
    TapOrFail(c.button);
    // Starting from the stray 2, the taps give 1 and then 0, so a stored value of 2 is not simply
    // inverted or counted down.
    EXPECT_EQ(c.read(), 1);
    EXPECT_EQ(icon(), c.on);
    TapOrFail(c.button);
    EXPECT_EQ(c.read(), 0);
    EXPECT_EQ(icon(), c.off);

    // Changed elsewhere while the dialog was closed: the next opening shows it.
    TapOrFail("CloseBtn");
    c.store(1);
    Open(PanelType::SettingPanel);
    EXPECT_EQ(icon(), c.on);
  }
}

TEST_F(SettingPanelTest, TheBackdropClosesLikeTheCloseButtonAndTheFrameDoesNot) {
  // Centred across the screen and 40 in from its height limit, a point that must stay clear of the
  // dialog's frame. A taller frame would turn the backdrop case into a tap on the frame.
  const Vector2 outsideFrame{Screen::width() * 0.5f, Screen::height() - 40.0f};
  struct Case {
    const char* how;
    std::function<void()> tap;
  };
  const Case cases[] = {
      {"close button", [this] { TapOrFail("CloseBtn"); }},
      {"backdrop", [this, outsideFrame] { TapAt(outsideFrame); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AdScript ads = AdScript::NoFill();
    // Only the banner is allowed to fill, so no other kind of ad can be served during this test.
    ads.banner.fill = true;
    Boot(ads);
    Open(PanelType::SettingPanel);
    host().RunGameSeconds(1.0f);  // a banner loads if none is at hand
    EXPECT_TRUE(SimulatedAdNetwork::ShowingOf(AdKind::Banner)) << "the banner shows while the dialog is open";

    // A tap that lands on the frame must neither close the dialog nor click, which shows that the
    // frame keeps it from reaching the backdrop behind.
    TapAt({Screen::width() * 0.5f, Screen::height() * 0.5f});  // on the frame, between the rows
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::SettingPanel));
    EXPECT_EQ(Played("UI_Click"), 0);

    c.tap();
    host().RunFrames(1);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::SettingPanel));
    // The same single click is expected for both rows: the backdrop sounds like the close button,
    // and the tap on the frame added nothing.
    EXPECT_EQ(Played("UI_Click"), 1);
    EXPECT_FALSE(SimulatedAdNetwork::ShowingOf(AdKind::Banner)) << "closing takes the banner away";
  }
}

TEST_F(SettingPanelTest, PrivacyAndSupportOnlyClick) {
  Open(PanelType::SettingPanel);
  // Taken after opening, so the comparison covers just the two taps and does not depend on the
  // profile's defaults.
  const int music = data()->Music(), sound = data()->Sound(), vibrate = data()->Vibrate();
  TapOrFail("PrivacyBtn");
  TapOrFail("SupportBtn");
  EXPECT_EQ(Played("UI_Click"), 2);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::SettingPanel));
  EXPECT_EQ(data()->Music(), music);
  EXPECT_EQ(data()->Sound(), sound);
  EXPECT_EQ(data()->Vibrate(), vibrate);
}

}  // namespace
}  // namespace sl::test
